# Sourced by the install scripts. npm shows nothing of an install script until it fails, so under
# `npm install` what they say goes to the terminal itself when there is one.
to_terminal=false
if [[ ${npm_lifecycle_event:-} == install ]] && { : >/dev/tty; } 2>/dev/null; then to_terminal=true; fi
say() {
  if $to_terminal; then printf '%s\n' "$*" >/dev/tty; else printf '%s\n' "$*"; fi
}
