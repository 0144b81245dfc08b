#!/bin/sh
# Writes src/build/CompilerMessageKinds.cpp from the compiler's English
# message file (the numbers and kinds are the same in every language):
#   tools/message-kinds.sh /usr/lib/x86_64-linux-gnu/fpc/3.2.2/msg/errore.msg
set -eu
msg=${1:?usage: $0 path/to/errore.msg}
out=$(dirname "$0")/../src/build/CompilerMessageKinds.cpp
{
  echo '// The kind of each numbered compiler message, from the compiler'"'"'s'
  echo '// message file (errore.msg of Free Pascal '"$(basename "$(dirname "$(dirname "$msg")")")"'); written by'
  echo '// tools/message-kinds.sh, do not edit.'
  echo '#include "build/CompilerMessageKinds.h"'
  echo
  echo 'const MessageKindEntry kMessageKinds[] = {'
  grep -oE '^[a-z0-9_]+=[0-9]{5}_[EFWNH]_' "$msg" | sed -E 's/.*=0*([0-9]+)_([EFWNH])_$/\1 \2/' | sort -n |
    awk '{ printf "    {%d, '"'"'%s'"'"'},\n", $1, $2 }'
  echo '};'
  echo 'const std::size_t kMessageKindCount = sizeof(kMessageKinds) / sizeof(kMessageKinds[0]);'
} > "$out"
