# cmake -DPNG=FILE -DOUT=FILE -P embed_icon.cmake: writes OUT, the C++
# definition of the window icon's PNG bytes (window_icon.h), from PNG; with
# no PNG (a build reusing another build's art draws no icon) the icon is empty.
set(bytes "")
if(PNG)
  file(READ ${PNG} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
endif()
file(WRITE ${OUT}.tmp
     "// Generated from ${PNG} by embed_icon.cmake.\n"
     "#include \"platform/desktop/window_icon.h\"\n\n"
     "const unsigned char kWindowIconPng[] = {\n${bytes}0};\n"
     "const std::size_t kWindowIconPngSize = sizeof kWindowIconPng - 1;\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
