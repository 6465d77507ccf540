// Pieces of the headless `state` line that stages use to describe
// themselves (StageLayer::describeStage): a node, a point, a paint canvas,
// a texture and a render texture, each in one fixed shape.
#pragma once

#include <cstdint>
#include <string>

#include "base/json.h"
#include "engine.h"

// {visible, x, y, z, rotation, opacity, scaleX, scaleY} in the parent's
// coordinates; null for no node.
qe::Json nodeState(const qe::Node* node);

// [x, y].
qe::Json pointState(qe::Vec2 p);

// {w, h, painted, hash} of straight RGBA bytes (w * h * 4, rows top down):
// `painted` counts pixels whose alpha is not 0, `hash` is the 64-bit FNV-1a
// of all the bytes as 16 lower-case hex digits. Null bytes count as empty.
qe::Json canvasState(int w, int h, const std::uint8_t* rgba);

// {w, h, opaque} of a texture, `opaque` counting pixels whose alpha is not
// 0; null for no texture.
qe::Json textureState(const qe::Texture2D* texture);

// {w, h, opaque} of the picture, plus the node fields of nodeState() while
// it stands in a scene graph; null for no render texture.
qe::Json renderTextureState(const qe::RenderTexture* rt);

// 64-bit FNV-1a as 16 lower-case hex digits.
std::string fnv1aHex(const std::uint8_t* bytes, std::size_t size);

// Every shared global and list pattern by its own name (app/game_state.h).
qe::Json globalsState();
// Each painted make-up layer: null while empty, else textureState() of it.
qe::Json paintedState();
