#!/usr/bin/env bash
# Runs lupdate over the sources as the update_translations target does, on a
# copy of the English translation file, and fails when that finds a text
# with no translation or a translation whose text is gone: every text the
# windows show in Japanese has its English.
#   translations_complete.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=${1:?usage: translations_complete.sh LUPDATE SOURCE_DIR}
src=${2:?usage: translations_complete.sh LUPDATE SOURCE_DIR}/src
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$src/ui/translations/quenmora_en.ts" "$scratch/quenmora_en.ts"
"$lupdate" -silent -no-obsolete -locations none -source-language ja -target-language en \
  -tr-function-alias QT_TR_NOOP+=Translatable \
  "$src"/ui/*.cpp "$src"/ui/*.h "$src/main/messages.h" "$src/overview/overview_texts.h" \
  -ts "$scratch/quenmora_en.ts" 2>/dev/null
if grep -n 'type="unfinished"' "$scratch/quenmora_en.ts"; then
  echo "texts without an English translation: run the update_translations target and translate them"
  exit 1
fi
if ! diff -u "$src/ui/translations/quenmora_en.ts" "$scratch/quenmora_en.ts"; then
  echo "the translation file is not that of the sources: run the update_translations target"
  exit 1
fi
echo "every text has its English translation"
