#!/usr/bin/env bash
# Succeeds when the screen grab $1 shows the title: it is full of colour,
# where a blank or black screen has almost none.
set -u
spread=$(convert "$1" -colorspace Gray -format "%[fx:standard_deviation]" info:)
colours=$(convert "$1" -format "%k" info:)
echo "grey spread $spread, $colours colours"
awk -v s="$spread" -v c="$colours" 'BEGIN { exit !(s > 0.05 && c > 500) }'
