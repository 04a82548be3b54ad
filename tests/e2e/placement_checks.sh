# The checks of a secondary window's place, sourced by the placement scripts
# after they define open_on, frame, inner, hidden and fail, with $work their
# working directory:
#   check_placement VARIABLE LABEL SHOT SMALL_Y
# VARIABLE names the one that open_on sets to the window; LABEL names it in
# messages, SHOT in the screenshots' names; SMALL_Y is where it is left on the
# small screen.
check_placement() {
    local var="$1" label="$2" shot="$3" small_y="$4"
    open_on 1600x1000
    read -r _ _ sw sh < <(frame "${!var}")
    echo "1600x1000: the $label's frame $sw x $sh hides $(hidden) px of the main window"
    [ "$(hidden)" -eq 0 ] || fail "on 1600x1000 the $label covers the main window"
    import -window root "$shots/openbox-$shot-1600x1000.png"
    leave_at "${!var}" "$label" 760 320
    local large_x=$mx large_y=$my

    open_on 1024x768
    read -r _ _ lw lh < <(frame "${!var}")
    read -r _ _ mw mh < <(frame "$main")
    local wholly=$(((lw < mw ? lw : mw) * (lh < mh ? lh : mh)))
    echo "1024x768: the $label's frame $lw x $lh hides $(hidden) of the $wholly px a window over the main one would"
    [ "$(hidden)" -lt "$wholly" ] || fail "on 1024x768 the $label lies over the main window"
    read -r x y w h < <(inner "${!var}")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
        fail "on 1024x768 the $label is off the screen: $w x $h at $x,$y"
    import -window root "$shots/openbox-$shot-1024x768.png"
    leave_at "${!var}" "$label" 20 "$small_y"
    local small_x=$mx small_y_left=$my

    open_on 1600x1000
    read -r x y _ _ < <(inner "${!var}")
    echo "1600x1000 again: at $x,$y (left at $large_x,$large_y)"
    [ "$x $y" = "$large_x $large_y" ] || fail "the place of 1600x1000 was not kept for it"
    open_on 1024x768
    read -r x y _ _ < <(inner "${!var}")
    echo "1024x768 again: at $x,$y (left at $small_x,$small_y_left)"
    [ "$x $y" = "$small_x $small_y_left" ] || fail "the place of 1024x768 was not kept for it"
    echo "screenshots: $shots/openbox-$shot-*.png"
}
# The window moved to X Y, then closed, so that its place is kept; where it
# then stood in $mx $my. Waits until the settings hold that place, so that the
# program is not stopped before it has written them.
#   leave_at WINDOW LABEL X Y
leave_at() {
    local window="$1" label="$2" was
    was="$(inner "$window")"
    xdotool windowmove "$window" "$3" "$4"
    for _ in $(seq 50); do
        [ "$(inner "$window")" != "$was" ] && break
        sleep 0.1
    done
    wait_managed "$window"
    read -r mx my _ _ < <(inner "$window")
    activate "$window"
    xdotool key Escape
    for _ in $(seq 200); do
        grep -qs "geometry=@Rect($mx $my " "$work/config/Zanfirel/Zanfirel.conf" && break
        sleep 0.1
    done
    grep -qs "geometry=@Rect($mx $my " "$work/config/Zanfirel/Zanfirel.conf" ||
        fail "closing the $label at $mx,$my kept no such place"
}
