# Writes OUTPUT, a C++ source holding the bytes of DEFAULT and RESERVED as the
# library's built-in documents. Run at build time by the library's custom command.
function(embed_bytes file variable out)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" length)
  math(EXPR count "${length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(${out} "inline constexpr char ${variable}[] = {${bytes}};\ninline constexpr std::size_t ${variable}_SIZE = ${count};\n" PARENT_SCOPE)
endfunction()

embed_bytes("${DEFAULT}" DEFAULT_BYTES default_text)
embed_bytes("${RESERVED}" RESERVED_BYTES reserved_text)
file(WRITE "${OUTPUT}.tmp" "// Generated from spec/default.json and spec/reserved.json at build time.\n"
  "#include \"documents.hpp\"\n\nnamespace morvik_device_input {\nnamespace {\n"
  "${default_text}${reserved_text}}\n\n"
  "std::string_view default_document() { return {DEFAULT_BYTES, DEFAULT_BYTES_SIZE}; }\n"
  "std::string_view reserved_document() { return {RESERVED_BYTES, RESERVED_BYTES_SIZE}; }\n\n"
  "} // namespace morvik_device_input\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
