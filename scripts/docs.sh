#!/bin/sh
# Writes the reference documentation as HTML into BUILD/docs: the public headers, the README as
# the main page, a page per component of the pack with its published properties and events as
# the designer lists them, its pictures and the gallery's, pages for the form-file format and the
# scripts of vog-form play and vog-designer run (cut from the README, so there is one text), and
# the naming conventions. Fails on any Doxygen warning and on a public class of the pack
# (runtime/, design/) without a comment.
#   sh scripts/docs.sh [BUILD]   BUILD: a build folder with the tools built (default build)
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
source=$(pwd)
build=$(cd "${1:-build}" && pwd)
bin="$build/bin"
for program in vog-designer gallery; do
  [ -x "$bin/$program" ] || { echo "docs.sh: $bin/$program is missing: build first" >&2; exit 1; }
done
pages="$build/docs-pages"
docs="$build/docs"
rm -rf "$pages" "$docs"
mkdir -p "$pages" "$docs"
export VOG_BACKEND=headless ASAN_OPTIONS=detect_leaks=0

# The gallery's forms as pictures, for the component pages, and the forms of docs/pictures, each
# a component of that name in a few of its looks: rendered as loaded, or by its script.
"$bin/gallery" --render "$pages" >/dev/null
for form in "$source"/docs/pictures/*.dfm; do
  class=$(basename "$form" .dfm)
  if [ -f "${form%.dfm}.script" ]; then
    (cd "$pages" && "$bin/vog-form" play "$form" "${form%.dfm}.script" >/dev/null)
  else
    "$bin/vog-form" render "$form" "$pages/$class.png"
  fi
done

# The Object Inspector's rows of a new component, "NAME<TAB>VALUE" per published property, an
# object property that the Inspector unfolds followed by its own rows as "NAME.SUB<TAB>VALUE".
inspect() {  # OBJECT of docs/components.dfm, or a path to an object inside one
  echo "props $1" >"$pages/props.script"
  "$bin/vog-designer" run docs/components.dfm "$pages/props.script" |
    sed -n "s/^[0-9]* prop \([A-Za-z0-9_]*\) '\(.*\)' \[\([^]]*\)\] [0-9]*\$/\1	\2	\3/p"
}
rows() {  # OBJECT
  inspect "$1" | while IFS='	' read -r name value attributes; do
    printf '%s\t%s\n' "$name" "$value"
    case "$value,$attributes" in
      \(*,*paSubProperties*) inspect "$1.$name" | cut -f1,2 | sed "s/^/$name./" ;;
    esac
  done | sed 's/|/\\|/g'
}

# The README's section that starts at the heading $1 up to the next heading of its level or
# above, its own heading left out and the headings below it raised to follow a page title.
section() {
  awk -v start="$1" '
    /^```/ { fence = !fence }
    !fence && /^#+ / {
      level = index($0, " ") - 1
      if ($0 == start) { found = inside = 1; top = level; next }
      if (inside && level <= top) exit
      if (inside) sub("^" substr("######", 1, top - 1), "")
    }
    inside { print }
    END { if (!found) { print "docs.sh: README.md has no heading \"" start "\"" > "/dev/stderr"; exit 1 } }
  ' README.md
}
page() {  # FILE ID TITLE HEADING
  { echo "# $3 {#$2}"; section "$4"; } >"$pages/$1.md"
}
page form-files form_files "Form files" "## Form files"
page play-scripts play_scripts "vog-form and its play scripts" "### vog-form"
page designer-scripts designer_scripts "vog-designer and its run scripts" "### vog-designer"

# A page per component: what the README's table says of it, the gallery's picture, its
# published properties and events.
component_page() {  # CLASS HEADER OBJECT [DESCRIPTION, for a class the README's table lacks]
  rows "$3" >"$pages/$1.rows"
  [ -s "$pages/$1.rows" ] || { echo "docs.sh: the designer lists no properties of $3" >&2; exit 1; }
  {
    echo "# $1 {#page_$1}"
    echo
    description=${4:-$(grep "^| \`$1\` |" README.md | awk -F' [|] ' '{ print $3 }' | sed 's/ |$//')}
    [ -z "$description" ] || printf 'vog::%s: %s.\n\n' "$1" "$description"
    echo "Declared in \`$2\`."
    echo
    [ ! -f "$pages/$1.png" ] || printf '\\image html %s.png\n\n' "$1"
    echo "The gallery shows the pack's components in their typical uses:"
    echo
    echo "\\image html Gallery.png"
    echo
    echo "## Published properties"
    echo
    echo "In the Object Inspector's order, with the values of a new component."
    echo
    echo "| Property | Default |"
    echo "|---|---|"
    grep -v "^On[A-Z]" "$pages/$1.rows" | sed 's/^\([^	]*\)	\(.*\)$/| `\1` | `\2` |/; s/``/(empty)/'
    echo
    echo "## Events"
    echo
    events=$(grep "^On[A-Z]" "$pages/$1.rows" | cut -f1 | sed 's/.*/`&`/' | paste -sd, - | sed 's/,/, /g')
    echo "${events:-None.}"
  } >"$pages/$1.md"
  rm "$pages/$1.rows"
}
component_page TvogImage vogImage.h vogImage1
component_page TvogButton vogButton.h vogButton1
component_page TvogButtonBox vogButtonBox.h vogButtonBox1
component_page TvogButtonItem vogButtonBox.h vogButtonBox1.Buttons.0 \
  "an item of a button box's \`Buttons\` (a vog::TvogButtonCollection): the settings of the button it makes on the box, and the items of its sub-menu"
component_page TvogScrollText vogScrollText.h vogScrollText1
component_page TvogLayeredWindow vogLayeredWindow.h vogLayeredWindow1
component_page TvogMonitorRes vogMonitorRes.h vogMonitorRes1

# The reference; then the pack's own headers alone, where a public class without a comment is
# an error too.
export VOG_SOURCE="$source" VOG_PAGES="$pages" VOG_DOCS="$docs"
export VOG_VERSION=$("$bin/vog-designer" --version | cut -d' ' -f2)
doxygen docs/Doxyfile
{ cat docs/Doxyfile
  echo "INPUT = $source/runtime $source/design"
  echo "EXTRACT_ALL = NO"
  echo "OUTPUT_DIRECTORY = $pages/check"
  echo "WARN_LOGFILE = $pages/classes.txt"
} | doxygen -
grep "Compound .* is not documented" "$pages/classes.txt" >>"$docs/warnings.txt" || true
if [ -s "$docs/warnings.txt" ]; then
  cat "$docs/warnings.txt" >&2
  echo "docs.sh: $(grep -c . "$docs/warnings.txt") warnings (listed in $docs/warnings.txt)" >&2
  exit 1
fi
echo "$docs/index.html"
