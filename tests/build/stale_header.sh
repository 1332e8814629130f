#!/bin/sh
# A header that changes while a compile reading it runs (a merge or a checkout under a running
# build) must not leave the compiler cache an object of the old header under the new header's key:
# the next compile of the unchanged source must give the new header's value, not a cached one.
# Runs ccache with this build's settings (in the environment) on a one-line source, through a
# stand-in for the compiler that rewrites the header right after the real compiler has read it.
#
#   stale_header.sh <ccache> <compiler>
set -eu
ccache=$1
compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"
export CCACHE_BASEDIR="$work"
mkdir "$work/bin" "$work/src"
printf '#define VALUE 1\n' > "$work/src/value.h"
printf '#include "value.h"\nint value = VALUE;\n' > "$work/src/a.cpp"
# Named as the compiler, so that ccache treats it as one.
stand_in="$work/bin/$(basename "$compiler")"
cat > "$stand_in" <<EOF
#!/bin/sh
"$compiler" "\$@" || exit \$?
if [ -f "$work/rewrite" ]; then
  rm -f "$work/rewrite"
  printf '#define VALUE 2\n' > "$work/src/value.h"
fi
EOF
chmod +x "$stand_in"

compiled() {
  (cd "$work/src" && "$ccache" "$stand_in" -O0 -MD -MF a.d -S -o a.s a.cpp)
  sed -n 's/^[[:space:]]*\.long[[:space:]]*\([0-9]*\).*/\1/p' "$work/src/a.s"
}
hits() { CCACHE_DIR="$work/cache" "$ccache" --print-stats | sed -n 's/^direct_cache_hit[[:space:]]*//p'; }

touch "$work/rewrite"
first=$(compiled)
[ "$first" = 1 ] || { echo "the compile under the rewrite gave $first, not 1"; exit 1; }
sleep 1.1 # the rewritten header is older than the next compile
second=$(compiled)
if [ "$second" != 2 ]; then
  echo "stale object: after the header was rewritten to 2 under a running compile, the cache gave $second"
  exit 1
fi
third=$(compiled)
[ "$third" = 2 ] || { echo "the third compile gave $third, not 2"; exit 1; }
[ "$(hits)" = 1 ] || { echo "the cache took no result at all (direct hits: $(hits), not 1)"; exit 1; }
echo "no stale object: 1 while compiling, 2 after the rewrite, then a cache hit"
