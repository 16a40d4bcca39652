# Sourced by the scripts that need an X display: when DISPLAY is unset, starts a private
# Xvfb on a free display, exports DISPLAY and sets xvfb_pid for the caller to stop.
xvfb_pid=
if [[ -z ${DISPLAY:-} ]]; then
    exec {xvfb_fd}<> <(:)
    Xvfb -displayfd "$xvfb_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 15 -u "$xvfb_fd" xvfb_number || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$xvfb_number"
fi
