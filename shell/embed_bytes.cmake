# cmake -DINPUT=<file> -DTEMPLATE=<.cpp.in> -DOUTPUT=<.cpp> -P embed_bytes.cmake
# Writes the bytes of INPUT as a C array initialiser into a copy of TEMPLATE.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," SKIN_BYTES "${hex}")
set(SKIN_SOURCE "${INPUT}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
