#!/usr/bin/env bash
# The online services in a real window, as a new player meets them, with the sample feed served
# on this machine's loopback by Python's own web server:
#   first run: the consent question; after "Agree" the banner stands in its band below the game
#     and no control of the home, selection or match screen reaches into it; the feed's thumbnail
#     on the home screen opens its store page; leaving a match shows an interstitial; the remote
#     settings (a newer version) arrived meanwhile, so the next visit of the home screen offers
#     the update; the exit pop-up's "Leave" shows the exit ad, then the app ends by itself;
#   second run, the remote settings now force the update: the answer is not asked again, the
#     splash comes, and the forced version is fetched and kept;
#   third run: the forced update panel, without its "Later" button.
# The ad provider needs the machine to be on line (a default route out); without one the ads
# never load, and the test says so and skips.
# Usage: online.sh path/to/quadrillo
set -euo pipefail
LW_BIN="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib_window.sh"

if ! awk 'NR > 1 && $2 == "00000000" && $1 != "lo" { found = 1 } END { exit !found }' /proc/net/route 2>/dev/null &&
  ! awk '$1 == "00000000000000000000000000000000" && $2 == "00" && $10 != "lo" { found = 1 } END { exit !found }' \
    /proc/net/ipv6_route 2>/dev/null; then
  echo "skipped: this machine has no route out, so the ads never load"
  exit 0
fi
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 0; }

lw_init
WIN_W=540 WIN_H=960

# --- The sample feed, served from a copy whose picture links name the server's port.
feed="$LW_WORK/feed"
cp -r "$here/../../sample-feed" "$feed"
SERVER=""
trap '[ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null; lw_cleanup' EXIT
# Port 0: the system picks a free port; the server says which on its first line.
(cd "$feed" && exec python3 -u -m http.server 0 --bind 127.0.0.1) >"$LW_WORK/server.out" 2>"$LW_WORK/server.log" &
SERVER=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$LW_WORK/server.out")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || lw_fail "the feed's web server did not start: $(cat "$LW_WORK/server.log")"
feed_url="http://127.0.0.1:$port"
sed -i "s|http://127.0.0.1:8000|$feed_url|g" "$feed/list.xml"

# served PATH: the feed's server has answered a GET of PATH with 200.
served() { grep -q "\"GET $1 HTTP/1\.[01]\" 200" "$LW_WORK/server.log"; }
wait_served() {
  for _ in $(seq 150); do
    served "$1" && return 0
    sleep 0.1
  done
  lw_fail "the game never fetched $1 from the feed's server"
}

# The player's own settings point the feed and the remote settings at the server.
settings() {
  mkdir -p "$XDG_CONFIG_HOME/quadrillo"
  cat >"$XDG_CONFIG_HOME/quadrillo/settings.conf" <<CONF
TextLink = $feed_url/version.txt
XmlLink = $feed_url/list.xml
remoteSettingsLink = $feed_url/$1
CONF
}

# The desktop's opener, recorded instead of run: the store address the game handed over.
mkdir -p "$LW_WORK/bin"
cat >"$LW_WORK/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$*" >>"$OPENED"
OPENER
chmod +x "$LW_WORK/bin/xdg-open"
export PATH="$LW_WORK/bin:$PATH" OPENED="$LW_WORK/opened"

# --- The banner's band: the game lays itself out above it, in the window's top part.
banner_top() {
  sed -n "s/^event: screen ${WIN_W}x\([0-9]*\)$/\1/p" "$LW_LOG" | tail -n1
}

# clear_of_banner WHAT: no control in the latest list of clickables reaches into the banner's
# band (the shades behind pop-ups and ads cover the whole screen on purpose and take no part).
clear_of_banner() {
  local top clash
  top="$(banner_top)"
  [ -n "$top" ] && [ "$top" -lt "$WIN_H" ] || lw_fail "$1: the game does not keep clear of a banner (no smaller screen)"
  clash="$(awk -v top="$top" -v w="$WIN_W" '
    /event: clickables$/ { n = 0 }
    /event: click / { line[++n] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        split(line[i], f, " ")
        name = f[3]; x = f[5]; y = f[6]; cw = f[7]; ch = f[8]
        if (name ~ /_shade$/ || name == "TransitionOverlay" || name ~ /^HouseAd/) continue
        if (y + ch > top && x < w && x + cw > 0) print name " " x " " y " " cw " " ch
      }
    }' "$LW_LOG")"
  [ -z "$clash" ] || lw_fail "$1: under the banner (from y=$top): $clash"
}

# Waits until NAME is in the latest list of clickables.
wait_listed() {
  for _ in $(seq $(( ${2:-20} * 10 ))); do
    [ -n "$(lw_rect "$1")" ] && return 0
    sleep 0.1
  done
  lw_fail "'$1' never became clickable"
}

# The provider loads its next full-screen ad for a second after one closes; a player takes that
# long anyway.
ad_reload_pause() { sleep 1.2; }

# ============ First run: a new player.
settings remote.conf
lw_start
lw_wait "event: shown GDPRConsentPanel"
wait_listed ConsentAgree
wait_listed ConsentDecline
[ "$(lw_count "event: shown HouseAd")" -eq 0 ] || lw_fail "an ad came before the player answered"

lw_tap ConsentAgree
lw_wait "event: hidden GDPRConsentPanel"
[ -s "$XDG_DATA_HOME/quadrillo/ad_consent.conf" ] || lw_fail "the consent answer was not kept"
lw_wait "event: shown HouseAdBanner" 1 10
[ "$(lw_count "event: shown HouseAdSplash")" -eq 0 ] || lw_fail "a splash in the run that asked"
lw_wait "event: screen ${WIN_W}x" 2
top="$(banner_top)"

# The banner is drawn in the band (where import can read the window).
if command -v import >/dev/null; then
  sleep 0.3
  import -window "$LW_WINDOW" "PNG24:$LW_WORK/shot.png" 2>/dev/null || true
  if [ -s "$LW_WORK/shot.png" ]; then
    read -r r g b _ <<<"$(python3 "$here/png_pixels.py" "$LW_WORK/shot.png" pixel 3 $(((top + WIN_H) / 2)))"
    # The banner's card blue (0.16, 0.32, 0.62), give or take.
    [ "$r" -lt 90 ] && [ "$g" -lt 130 ] && [ "$b" -gt 120 ] ||
      lw_fail "the band below the game (y=$top..$WIN_H) does not show the banner: pixel $r $g $b"
  fi
fi

# The feed: version, list and pictures downloaded; the thumbnail is on the home screen.
wait_listed MoreAppImage 15
wait_served /version.txt
wait_served /list.xml
served /snakes.png && served /blocks.png || lw_fail "the feed's pictures were not downloaded"
[ -s "$XDG_DATA_HOME/quadrillo/MoreApp.xml" ] || lw_fail "the feed's list was not cached"
wait_listed playBtn
clear_of_banner "home screen"
lw_tap MoreAppImage
lw_wait "event: open market://details?id=com.quadrillo."
opened="$(sed -n 's/^event: open //p' "$LW_LOG" | tail -n1)"
case "$opened" in
  market://details?id=com.quadrillo.snakesandladders | market://details?id=com.quadrillo.blockpuzzle) ;;
  *) lw_fail "the thumbnail opened '$opened', not the store page of a feed entry other than this game" ;;
esac
for _ in $(seq 50); do [ -s "$OPENED" ] && break; sleep 0.1; done
[ "$(cat "$OPENED" 2>/dev/null)" = "appstream://${opened#market://details?id=}" ] ||
  lw_fail "the desktop's opener got '$(cat "$OPENED" 2>/dev/null)' for $opened"

# The selection screen, then a match: both clear of the banner.
lw_tap playBtn
lw_wait "event: scene GameSelection"
wait_listed Quick4PGame
clear_of_banner "selection screen"
lw_tap Quick2PGame
lw_wait "event: scene GamePlay"
# A match opens with an interstitial (loaded since the banner came).
lw_wait "event: shown HouseAdInterstitial" 1 10
lw_tap HouseAdClose
lw_wait "event: hidden HouseAdInterstitial"
wait_listed back
wait_listed Dice
clear_of_banner "match screen"

# Leaving the match by its exit pop-up shows the interstitial.
ad_reload_pause
lw_tap back
lw_wait "event: shown ExitPopUp"
clear_of_banner "match's exit pop-up"
lw_tap yesBtn
lw_wait "event: shown HouseAdInterstitial" 2 10
lw_tap HouseAdClose
lw_wait "event: hidden HouseAdInterstitial" 2
lw_wait "event: scene GameSelection" 2

# The remote settings (9.0.0, not forced) arrived in the background; the next visit of the home
# screen offers the update, with its "Later" button.
wait_served /remote.conf
grep -q "9.0.0#normal" "$XDG_DATA_HOME/quadrillo/remote_settings.conf" 2>/dev/null ||
  lw_fail "the remote settings were not kept for offline runs"
[ "$(lw_count "event: shown updatePanel")" -eq 0 ] || lw_fail "the update panel came before the remote settings"
lw_tap BackFromGameSelection
lw_wait "event: scene HomeScreen" 2
lw_wait "event: shown updatePanel" 1 10
wait_listed UpdateClicked
wait_listed no
lw_tap no
lw_wait "event: hidden updatePanel"

# The back key, then "Leave": the exit ad stands over the home screen, then the app ends.
ad_reload_pause
wait_listed playBtn
lw_key Escape
lw_wait "event: shown ExitPopUp" 2
lw_tap onYesClick
lw_wait "event: shown HouseAdExit" 1 10
rc=0
for _ in $(seq 100); do kill -0 "$LW_APP" 2>/dev/null || break; sleep 0.1; done
kill -0 "$LW_APP" 2>/dev/null && lw_fail "the app did not end after the exit ad"
wait "$LW_APP" || rc=$?
LW_APP=""
[ "$rc" -eq 0 ] || lw_fail "the app ended with $rc after the exit ad"

# ============ Second run: the published version is now forced.
settings remote-force.conf
lw_start
lw_wait "event: shown HouseAdSplash" 1 10
[ "$(lw_count "event: shown GDPRConsentPanel")" -eq 0 ] || lw_fail "the consent was asked again"
wait_served /remote-force.conf
for _ in $(seq 100); do
  grep -q "9.0.0#force" "$XDG_DATA_HOME/quadrillo/remote_settings.conf" 2>/dev/null && break
  sleep 0.1
done
grep -q "9.0.0#force" "$XDG_DATA_HOME/quadrillo/remote_settings.conf" ||
  lw_fail "the forced version was not kept"
lw_stop

# ============ Third run: the forced update, without its "Later".
lw_start
lw_wait "event: shown updatePanel" 1 10
lw_wait "event: hidden HouseAdSplash" 1 10  # the splash ends by itself within 3 s
wait_listed UpdateClicked
[ -z "$(lw_rect no)" ] || lw_fail "the forced update panel has its 'no' button"
lw_tap UpdateClicked
lw_wait "event: open market://details?id=com.quadrillo.ludo"
lw_stop

echo "online: consent, banner in its own band, the feed's thumbnail and store page, interstitials," \
  "the update offered and forced, and the exit ad all reached the player"
