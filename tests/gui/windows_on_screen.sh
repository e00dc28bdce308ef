#!/usr/bin/env bash
# Starts the program on a virtual 1920 x 1080 screen managed by a window
# manager, at desktop scales 1 and 2, with the overview open as the last run
# left it, and checks that the main window's whole frame, title bar included,
# lies on the screen and that the overview's frame does not overlap it.
#   windows_on_screen.sh QUENMORA
set -euo pipefail
quenmora=${1:?usage: windows_on_screen.sh QUENMORA}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" bash -c '
  set -euo pipefail
  quenmora=$1 scratch=$2
  openbox --config-file /dev/null >/dev/null 2>&1 & manager=$!
  trap "kill $manager 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done

  # The frame of a managed window: x y width height.
  frame() {
    local id=$1 x y w h extents l r t b
    x=$(xwininfo -id "$id" | sed -n "s/.*Absolute upper-left X: *//p")
    y=$(xwininfo -id "$id" | sed -n "s/.*Absolute upper-left Y: *//p")
    w=$(xwininfo -id "$id" | sed -n "s/.*Width: *//p")
    h=$(xwininfo -id "$id" | sed -n "s/.*Height: *//p")
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n "s/.*= *//p" | tr -d " ")
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
  }

  status=0
  for scale in 1 2; do
    config=$scratch/config$scale
    mkdir -p "$config/Quenmora"
    printf "[overview]\nopen=true\n" >"$config/Quenmora/Quenmora.conf"
    XDG_CONFIG_HOME=$config QT_SCALE_FACTOR=$scale "$quenmora" >/dev/null 2>&1 & program=$!
    main="" overview=""
    for _ in $(seq 100); do
      for id in $(xprop -root _NET_CLIENT_LIST | sed -n "s/.*# //p" | tr -d ","); do
        name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n "s/.*= \"\(.*\)\"/\1/p")
        if [[ $name == Quenmora ]]; then main=$id; elif [[ $name == *Quenmora ]]; then overview=$id; fi
      done
      [[ -n $main && -n $overview ]] && break
      sleep 0.1
    done
    sleep 0.5
    if [[ -z $main || -z $overview ]]; then
      echo "scale $scale: the windows did not appear"; status=1
      kill "$program"; wait "$program" 2>/dev/null || true; continue
    fi
    read -r mx my mw mh <<<"$(frame "$main")"
    read -r ox oy ow oh <<<"$(frame "$overview")"
    echo "scale $scale: main frame ${mw}x${mh}+${mx}+${my}, overview frame ${ow}x${oh}+${ox}+${oy}"
    if ((mx < 0 || my < 0 || mx + mw > 1920 || my + mh > 1080)); then
      echo "scale $scale: the main window is not whole on the screen"; status=1
    fi
    if ((ox < mx + mw && mx < ox + ow && oy < my + mh && my < oy + oh)); then
      echo "scale $scale: the overview overlaps the main window"; status=1
    fi
    kill "$program"; wait "$program" 2>/dev/null || true
  done
  exit $status
' check "$quenmora" "$scratch"
