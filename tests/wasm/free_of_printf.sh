#!/usr/bin/env bash
# Fails when a function of the printf family reaches the module, by the names in its symbol map,
# or when the map is missing or lacks the module's own functions.
# Usage: free_of_printf.sh SYMBOL_MAP
set -euo pipefail
symbols=$(<"$1")
[[ $symbols == *shop_recalc* ]] ||
  { echo "the module's list of function names is missing or incomplete" >&2; exit 1; }
if grep -i printf <<<"$symbols"; then
  echo "a function of the printf family reaches the module (above)" >&2
  exit 1
fi
echo "no function of the printf family in the module"
