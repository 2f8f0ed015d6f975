#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under a prefix of its own and checks what a
# Linux desktop finds there: the launcher and the metainfo pass their validators (when
# installed), the icons have their sizes, the man page renders cleanly and documents
# exactly the options of --help, and the installed binary runs and finds its font beside
# itself.
set -euo pipefail
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
prefix=/opt/echopet
DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$dest$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

for f in bin/echopet share/applications/echopet.desktop \
         share/metainfo/org.example.echopet.metainfo.xml share/man/man6/echopet.6.gz; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/bin/echopet" ] || fail "bin/echopet is not executable"
[ -z "$(find "$dest" -path "$root" -prune -o -type f -print)" ] || fail "files outside the prefix"

# Icons: PNGs whose header gives the size their folder names.
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/echopet.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print(*struct.unpack(">II", d[16:24]))' "$icon")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon ${size}px is ${w}x${h}"
done

# The launcher names the installed binary and icon.
grep -qx "Exec=echopet" "$root/share/applications/echopet.desktop" || fail "Exec line"
grep -qx "Icon=echopet" "$root/share/applications/echopet.desktop" || fail "Icon line"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$root/share/applications/echopet.desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  echo "desktop-file-validate not installed: launcher not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/org.example.echopet.metainfo.xml" ||
    fail "appstreamcli validate"
else
  echo "appstreamcli not installed: metainfo not validated"
fi

# The man page renders without warnings and matches --help option for option.
man_text=$(zcat "$root/share/man/man6/echopet.6.gz")
warnings=$(printf '%s\n' "$man_text" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "man page warnings: $warnings"
help=$("$root/bin/echopet" --help)
help_opts=$(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z-]*' | sort -u)
man_opts=$(printf '%s\n' "$man_text" | grep -oE -- '\\-\\-[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u)
[ "$help_opts" = "$man_opts" ] ||
  fail "man page and --help differ: $(diff <(echo "$help_opts") <(echo "$man_opts") | grep '^[<>]' | tr '\n' ' ')"

# The installed binary runs, and prefers a font installed beside it.
mkdir -p "$root/share/echopet/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  "$root/share/echopet/fonts/"
log=$("$root/bin/echopet" --headless --frames 30 --verbose --prefs "$dest/prefs.sqlite3" 2>&1) ||
  fail "installed binary: $log"
fonts=$(grep '^debug: font: ' <<<"$log" || true)
[ -n "$fonts" ] && ! grep -vqF "debug: font: $root/share/echopet/fonts/" <<<"$fonts" ||
  fail "font not taken from beside the installed binary: $fonts"
echo "install into $prefix checked"
