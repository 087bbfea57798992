# Sourced by the benchmarks: `doxyfile INPUT OUTPUT` prints the doxygen configuration they
# compare against (every header, every member documented, HTML with doxygen's built-in class
# diagrams, no dot, no LaTeX, no messages).
doxyfile() {
  cat <<DOX
INPUT = $1
FILE_PATTERNS = *.h
OUTPUT_DIRECTORY = $2
GENERATE_HTML = YES
GENERATE_LATEX = NO
HAVE_DOT = NO
CLASS_GRAPH = YES
EXTRACT_ALL = YES
EXTRACT_PRIVATE = YES
EXTRACT_STATIC = YES
QUIET = YES
WARNINGS = NO
WARN_IF_UNDOCUMENTED = NO
DOX
}

# `doxyfile_xml INPUT OUTPUT`: the same headers (.h and .hpp) to doxygen's XML only, for the
# benchmarks that compare texts rather than times.
doxyfile_xml() {
  cat <<DOX
INPUT = $1
FILE_PATTERNS = *.h *.hpp
OUTPUT_DIRECTORY = $2
GENERATE_HTML = NO
GENERATE_LATEX = NO
GENERATE_XML = YES
HAVE_DOT = NO
EXTRACT_ALL = YES
EXTRACT_PRIVATE = YES
EXTRACT_STATIC = YES
QUIET = YES
WARNINGS = NO
WARN_IF_UNDOCUMENTED = NO
DOX
}
