#!/bin/sh
# The installed game's command, <prefix>/bin/kelvaro-tennis. It keeps the
# career save in the player's data directory, $XDG_DATA_HOME/kelvaro-tennis
# (by default ~/.local/share/kelvaro-tennis), unless the player has set
# MORVIK_SAVE_DIR, then starts the game binary <prefix>/libexec/kelvaro-tennis,
# which on its own keeps its documented default, target/save.
if [ -z "${MORVIK_SAVE_DIR+set}" ]; then
  case ${XDG_DATA_HOME:-} in
    /*) data=$XDG_DATA_HOME ;;             # the XDG rule: only an absolute path counts
    *) data=${HOME:+$HOME/.local/share} ;;
  esac
  if [ -n "$data" ]; then
    MORVIK_SAVE_DIR=$data/kelvaro-tennis
    export MORVIK_SAVE_DIR
  fi
fi
prefix=$(dirname "$(dirname "$(readlink -f "$0")")")
exec "$prefix/libexec/kelvaro-tennis" "$@"
