#!/usr/bin/env bash
# The installed program: installs the build into a scratch DESTDIR and runs the
# installed ochebox-cli, which must read the installed data (never the build or
# source tree), then validates the desktop integration files.
# Usage: test_install.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >"$scratch/install.log" \
  || fail "cmake --install failed: $(tail -3 "$scratch/install.log")"
prefix=$scratch/root/usr
id=org.ochebox.Ochebox
for f in bin/ochebox bin/ochebox-cli bin/ochebox-server share/ochebox/data/web/index.html share/ochebox/data/checkout.ini share/ochebox/data/Translation.ini \
         share/ochebox/data/ki.ini share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -L "$prefix/share/ochebox/data" ] && fail "the installed data folder is a link into the build tree"
if find "$scratch/root" -name 'test_*' -o -name 'bench_*' -o -name '*.a' | grep -q .; then
  fail "tests, benchmarks or static libraries were installed"
fi

# The installed data are read: the 3-dart route for 164 is changed in the
# installed table only, and the installed tool must print the changed route.
table=$prefix/share/ochebox/data/checkout.ini
grep -q '^164=T20,T18,D25$' "$table" || fail "checkout.ini has no 164=T20,T18,D25"
sed -i 's/^164=T20,T18,D25$/164=T19,T19,D25/' "$table"
cli=$prefix/bin/ochebox-cli
out=$(cd / && "$cli" checkout 170)
[ "$out" = '{"score":170,"darts":3,"route":["T20","T20","D25"]}' ] || fail "checkout 170 printed: $out"
out=$(cd / && "$cli" checkout 164)
[ "$out" = '{"score":164,"darts":3,"route":["T19","T19","D25"]}' ] \
  || fail "checkout 164 did not come from the installed table: $out"

# A short game: one turn of 180 and one of 26, then Ann's next turn starts on 321.
out=$(cd / && printf 'dart T20\ndart T20\ndart T20\ncheckin\ndart LS20\ndart LS5\ndart SS1\ncheckin\nstate\n' \
  | "$cli" play --game FifeO1DOut --players "Ann,Bob" | tail -1)
case $out in
  *'"nick":"Ann","points":321'*'"nick":"Bob","points":475'*) ;;
  *) fail "play printed: $out" ;;
esac

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" 2>&1 \
  || fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the desktop file names another icon"
echo "installed program works from $prefix"
