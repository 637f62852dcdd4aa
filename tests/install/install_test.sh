#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and uses it as a user would: the links on the path, a program
# folder that cannot be written, the desktop file and the data file's MIME type.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/lib/ambo
for f in lib/ambo/ambo lib/ambo/ambo-cli lib/ambo/lumo lib/ambo/trabex lib/ambo/lumo.ini "lib/ambo/使用鉄筋.dat" \
         lib/ambo/CmnDxf/DuzevezaUFrm.dxf lib/ambo/CmnDxf/DuzevezaULoad.dxf lib/ambo/examples/example_ltype.amb \
         lib/ambo/examples/example_utype.json lib/ambo/Ambo.pdf lib/ambo/qtbase_ja.qm bin/ambo bin/ambo-cli bin/lumo \
         share/applications/ambo.desktop share/mime/packages/ambo.xml share/icons/hicolor/scalable/apps/ambo.svg \
         share/icons/hicolor/48x48/apps/ambo.png share/icons/hicolor/256x256/apps/ambo.png; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
for p in ambo ambo-cli lumo; do
  [ -L "$prefix/bin/$p" ] || fail "bin/$p is not a link"
  [ "$(readlink -f "$prefix/bin/$p")" = "$(readlink -f "$program/$p")" ] || fail "bin/$p does not lead to lib/ambo"
done

# The program folder cannot be written (root ignores the mode, so its listing is compared as well).
chmod -R a-w "$program"
listing() { (cd "$program" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
work=$tmp/work
mkdir -p "$work" "$tmp/tmp"
cd "$work"
export TMPDIR=$tmp/tmp HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
"$prefix/bin/ambo-cli" calc "$program/examples/example_ltype.amb" >calc_l.txt || fail "calc of the L-type example"
"$prefix/bin/ambo-cli" calc "$program/examples/example_utype.json" >calc_u.txt || fail "calc of the U-type example"
grep -q "計算が正常に終了しました。" calc_u.txt || fail "U-type calc output: $(head -3 calc_u.txt)"
"$prefix/bin/ambo-cli" report "$program/examples/example_utype.json" --out "$work/report" --pdf "$work/u.pdf" >/dev/null \
  || fail "report --pdf"
[ "$(head -c 5 "$work/u.pdf")" = "%PDF-" ] || fail "report --pdf wrote no PDF"
[ "$(listing)" = "$before" ] || fail "the program folder changed: $(diff <(echo "$before") <(listing) | head -5)"

desktop-file-validate "$prefix/share/applications/ambo.desktop" || fail "desktop-file-validate"

# The MIME type as a desktop without its own database sees it: by extension and by the tag alone.
unset XDG_CURRENT_DESKTOP KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID DESKTOP_SESSION
export XDG_DATA_HOME=$tmp/xdg
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$prefix/share/mime/packages/ambo.xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime"
cp "$program/examples/example_ltype.amb" "$work/design.amb"
cp "$program/examples/example_ltype.amb" "$work/design-without-extension"
cp "$program/examples/example_ltype.json" "$work/design.json"
for f in design.amb design-without-extension; do
  type=$(xdg-mime query filetype "$work/$f")
  [ "$type" = "application/x-ambo" ] || fail "xdg-mime query filetype $f gave '$type'"
done
type=$(xdg-mime query filetype "$work/design.json")
[ "$type" = "application/json" ] || fail "a JSON design is '$type'"
echo "install test passed"
