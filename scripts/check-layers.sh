#!/usr/bin/env bash
# check-layers.sh SRC_DIR: checks the include layering of the sources under
# SRC_DIR (the project's src/). The layers, lowest first:
#
#   platform (src/platform, src/platform/linux too) < config < components
#   < dialogs < app
#
# A file may include headers of its own layer and of lower layers only, and
# the config layer is plain C++: no Qt header (<Q...>, <Qt...>) in it.
# Includes name headers from SRC_DIR ("config/ConfigState.h") or from the
# including file's folder ("ScriptedPrompts.h", "../config/X.h").
#
# Prints one line per offending include,
#   FILE:LINE: includes higher layer LAYER ("path")
#   FILE:LINE: includes Qt header <QName> in the config layer
# and exits 1; exits 0 when there is none and 2 on wrong usage.
set -euo pipefail
export LC_ALL=C

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 SRC_DIR" >&2
  exit 2
fi
src=${1%/}

layers=(platform config components dialogs app)
declare -A rank=()
for i in "${!layers[@]}"; do
  rank[${layers[$i]}]=$i
done

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
problems=0
files=0

# Sets target to the layer of the header that FILE, of layer OWN, includes as
# PATH written with DELIM ('"' or '<'); empty when the header is not ours.
layer_of_include() {
  local file=$1 own=$2 delim=$3 path=$4 dir resolved
  target=
  dir=${file%/*}
  if [ "$delim" = '"' ] && [ -e "$dir/$path" ]; then
    # Beside the including file: its own layer, unless the path climbs out.
    if [[ $path == *..* ]]; then
      resolved=$(realpath -m --relative-to="$src" "$dir/$path")
      target=${resolved%%/*}
    else
      target=$own
    fi
  elif [[ $path == */* ]]; then
    target=${path%%/*}
  fi
}

while IFS= read -r -d '' file; do
  files=$((files + 1))
  relative=${file#"$src"/}
  own_layer=${relative%%/*}
  if [ -z "${rank[$own_layer]+set}" ]; then
    echo "$file:1: is in no layer (the layers are: ${layers[*]})"
    problems=$((problems + 1))
    continue
  fi
  while IFS= read -r hit; do
    number=${hit%%:*}
    text=${hit#*:}
    text=${text%$'\r'}
    [[ $text =~ $include_re ]] || continue
    delim=${BASH_REMATCH[1]}
    path=${BASH_REMATCH[2]}
    if [ "$delim" = '<' ]; then shown="<$path>"; else shown="\"$path\""; fi
    if [ "$own_layer" = config ] && [ "$delim" = '<' ] && [[ $path == Q* ]]; then
      echo "$file:$number: includes Qt header $shown in the config layer"
      problems=$((problems + 1))
    fi
    layer_of_include "$file" "$own_layer" "$delim" "$path"
    if [ -n "$target" ] && [ -n "${rank[$target]+set}" ] \
       && [ "${rank[$target]}" -gt "${rank[$own_layer]}" ]; then
      echo "$file:$number: includes higher layer $target ($shown)"
      problems=$((problems + 1))
    fi
  done < <(grep -n -E "$include_re" "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.hh' \
           -o -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' \) -print0 | sort -z)

if [ "$files" -eq 0 ]; then
  echo "$0: no C++ sources under $src" >&2
  exit 2
fi
if [ "$problems" -gt 0 ]; then
  echo "$problems include(s) break the layering ($files files checked)" >&2
  exit 1
fi
exit 0
