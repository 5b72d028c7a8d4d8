# Sourced by ./play and ./check.

# install_packages SECTION...: installs what is missing of those sections of packages.txt.
install_packages() {
    local section package missing=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian, so nothing is installed for you. packages.txt lists what is needed." >&2
        return
    fi
    for section in "$@"; do
        for package in $(sed -n "/^\[$section\]/,/^\[/{/^[a-z]/p}" packages.txt); do
            dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
                missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Lets ccache store what is compiled with a precompiled header.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
