#!/usr/bin/env bash
# A short game of Quorvale played by xdotool on a virtual 800 by 600 X server,
# with a screenshot after each step: open play from the main menu, a road,
# tents beside it, a farm and a market, the tax rate lowered in the status
# report so that the tents can become houses, the town left to grow for a
# while, a house and the market inspected in info mode, and two road pieces
# taken away so that the two houses cut off from them vanish 7.5 seconds later;
# then the market and the farm demolished, a second demolition of the same
# cell refused, and a press in the market access view refused.
#
# Usage: scripts/tryout-placement.sh [build dir] [screenshot dir] [seconds to wait]
#   build dir        a release build (default build/release; the game is in game/)
#   screenshot dir   where the PNG files go (default build/tryout)
#   seconds to wait  how long the town is left to grow (default 40)
# Needs xvfb-run, xdotool and ImageMagick's import. With XVFB_DISPLAY set (for
# example :64) the script starts its own Xvfb on that display instead of
# letting xvfb-run pick one.
set -euo pipefail

build=$(realpath "${1:-build/release}")
shots=$(realpath -m "${2:-build/tryout}")
growfor=${3:-40}

if [ -z "${QV_TRYOUT_INNER:-}" ]; then
    if [ -n "${XVFB_DISPLAY:-}" ]; then
        mkdir -p "$shots"
        Xvfb "$XVFB_DISPLAY" -screen 0 800x600x24 -nolisten tcp >"$shots/xvfb.log" 2>&1 &
        xvfb=$!
        sleep 1
        status=0
        DISPLAY=$XVFB_DISPLAY QV_TRYOUT_INNER=1 "$0" "$build" "$shots" "$growfor" || status=$?
        kill "$xvfb" 2>/dev/null || true
        exit "$status"
    fi
    exec xvfb-run -a -s "-screen 0 800x600x24" env QV_TRYOUT_INNER=1 "$0" "$build" "$shots" "$growfor"
fi

mkdir -p "$shots"
rm -f "$shots"/*.png

cd "$build/game"
./Quorvale >"$shots/game.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

# Wait for the main menu's window.
for _ in $(seq 50); do
    xdotool search --name Quorvale >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 2

shot() { import -window root "$shots/$1.png"; echo "shot $1"; }

# Screen pixel at the centre of board cell (x, y) while the board sits at its
# starting place: the board picture lies at (-592, -228) and the flat piece of
# the cell has its left edge at 32(x - y) + 960 and its top at 16(x + y) + 32.
cell() { echo $((32 * ($1 - $2) + 960 + 32 - 592)) $((16 * ($1 + $2) + 32 + 16 - 228)); }
# Moves onto the cell first, as a hand would, then presses.
press() {
    read -r px py < <(cell "$1" "$2")
    xdotool mousemove "$px" "$py"
    sleep 0.1
    xdotool mousemove "$((px + 1))" "$py"
    sleep 0.1
    xdotool click 1
    sleep 0.25
}
# Buttons of the build panel (screen pixels of their centres).
button() {
    case $1 in
        INFO) xdotool mousemove 676 261 ;;
        BUILD) xdotool mousemove 748 261 ;;
        Road) xdotool mousemove 676 360 ;;
        Residence) xdotool mousemove 749 361 ;;
        Farm) xdotool mousemove 676 392 ;;
        Market) xdotool mousemove 748 392 ;;
        Demolish) xdotool mousemove 712 487 ;;
        Normalview) xdotool mousemove 652 144 ;;
        Marketview) xdotool mousemove 676 144 ;;
    esac
    sleep 0.2
    xdotool click 1
    sleep 0.3
}

shot 00-menu
# NEW GAME, OPEN PLAY, then Play with the panel's defaults (medium map,
# normal land, normal money).
for at in "400 255" "400 259" "462 415"; do
    xdotool mousemove $at
    sleep 0.3
    xdotool click 1
    sleep 1
done
sleep 2
shot 01-start

button Road
for x in $(seq 12 19); do press "$x" 16; done
shot 02-road

button Residence
for at in "12 14" "14 14" "16 14" "12 17" "14 17"; do press $at; done
shot 03-tents

# The residence footprint over a tent: the outline turns red.
read -r px py < <(cell 14 14)
xdotool mousemove "$px" "$py"; sleep 0.2; xdotool mousemove "$((px + 2))" "$py"; sleep 0.3
shot 04-blocked-outline

button Farm
press 16 17
button Market
press 18 14
shot 05-farm-and-market

# STATUS, then the tax rate one step down: with the market alone the tents
# then score enough to become houses.
xdotool mousemove 700 180; sleep 0.2; xdotool click 1; sleep 0.5
xdotool mousemove 341 519; sleep 0.2; xdotool click 1; sleep 0.5
shot 06-status-tax-lowered
xdotool mousemove 551 98; sleep 0.2; xdotool click 1; sleep 0.3

# Let the clock run with the pointer at rest over the board.
xdotool mousemove 300 450
half=$((growfor / 2))
sleep "$half"
shot 07-growing
sleep "$((growfor - half))"
shot 08-grown

button INFO
press 14 14
shot 09-info-tent
press 18 14
shot 10-info-market

button BUILD
button Demolish
# The news line counts its time from the first of several messages: let the
# last one go before the warning comes.
sleep 4
press 12 16
press 13 16
shot 11-road-removed
sleep 4
shot 12-four-seconds-later
sleep 4.5
shot 13-cut-off-houses-gone

# Buildings go whole from any of their cells: the market from its front cell,
# the farm from a corner; the second press on the market's cell is refused.
press 19 15
press 18 19
shot 14-market-and-farm-demolished
sleep 4
press 19 15
shot 15-already-clear
sleep 4
# In an access view every tool is refused.
button Marketview
press 14 14
shot 16-access-view-refused
button Normalview

kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
echo "screenshots in $shots"
