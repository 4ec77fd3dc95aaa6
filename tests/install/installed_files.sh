#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# cmake --install staged with DESTDIR: every file where a desktop looks for it,
# the desktop entries valid and naming a file to open, the icon a square PNG
# of each size, the MIME types recognising art files by name and by SAUCE
# record, and the installed program working.
set -euo pipefail
build=$1
prefix=$2  # the build's install prefix
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "installed files: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" >/dev/null
root=$stage$prefix

expected=(
  bin/tintbox bin/tintbox-window bin/tintbox-joint
  share/man/man1/tintbox.1 share/man/man1/tintbox-window.1 share/man/man1/tintbox-joint.1
  share/applications/tintbox.desktop share/applications/tintbox-window.desktop
  share/mime/packages/tintbox.xml
)
for size in 16 32 48 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/tintbox.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "$prefix/$f is missing"; done
extra=$(cd "$stage" && find . -type f | sed "s|^\.$prefix/||" | sort | comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "unexpected files installed: $extra"
for program in tintbox tintbox-window tintbox-joint; do
  [ -x "$root/bin/$program" ] || fail "$program is not executable"
  "$root/bin/$program" --version | grep -qx 'tintbox [0-9.]*' || fail "$program --version"
done

# The icon: a PNG as wide as tall, of the size its folder names.
for size in 16 32 48 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/tintbox.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x${height}"
done

# The desktop entries: valid, with the icon, a file to open and the art types;
# the terminal's runs in a terminal, the window's not.
for entry in tintbox:true:tintbox tintbox-window:false:tintbox-window; do
  IFS=: read -r name terminal program <<<"$entry"
  file=$root/share/applications/$name.desktop
  desktop-file-validate "$file" || fail "$name.desktop is not valid"
  grep -qx "Exec=$program %f" "$file" || fail "$name.desktop does not run $program on a file"
  grep -qx "Terminal=$terminal" "$file" || fail "$name.desktop: Terminal is not $terminal"
  grep -qx 'Icon=tintbox' "$file" || fail "$name.desktop has no icon"
  for type in text/x-ansi application/x-binary-text application/x-xbin; do
    grep -q "^MimeType=.*$type;" "$file" || fail "$name.desktop does not open $type"
  done
done

# The MIME types, in a database of their own beside the system's: by
# extension, by an XBin header, and by the SAUCE record's data and file type
# when the name says nothing.
mime=$stage/mime-db
mkdir -p "$mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$root/share/mime/packages/tintbox.xml" "$mime/mime/packages/"
update-mime-database "$mime/mime" >/dev/null 2>&1 || fail "update-mime-database refused tintbox.xml"
sauce() {  # data type, file type: a 128-byte record after the end-of-file mark
  printf '\032SAUCE00'
  head -c 83 /dev/zero | tr '\0' ' '
  printf '\0\0\0\0'"\\$(printf %03o "$1")\\$(printf %03o "$2")"
  head -c 32 /dev/zero
}
samples=$stage/samples
mkdir "$samples"
printf '\033[1;33mart\r\n' >"$samples/piece.ans"
printf 'art\r\n' >"$samples/file_id.diz"
printf 'XBIN\032\120\0\031\0\020\0' >"$samples/header"
{ printf '\033[1;33mart'; sauce 1 1; } >"$samples/ansi"
{ printf 'A\007B\007'; sauce 5 40; } >"$samples/binary"
{ printf 'A\007'; sauce 6 0; } >"$samples/xbin"
{ printf 'just words\n'; sauce 2 0; } >"$samples/vector"  # a SAUCE data type the editor does not read
printf 'just words\n' >"$samples/words"
cases=(
  piece.ans:text/x-ansi file_id.diz:text/x-ansi header:application/x-xbin
  ansi:text/x-ansi binary:application/x-binary-text xbin:application/x-xbin
  vector:application/octet-stream words:text/plain
)
for c in "${cases[@]}"; do
  IFS=: read -r name type <<<"$c"
  got=$(XDG_DATA_DIRS=$mime XDG_DATA_HOME=$stage/none gio info -a standard::content-type "$samples/$name" |
        sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$type" ] || fail "$name is typed $got, not $type"
done
echo "installed files: ok"
