#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those missing. Sourced by play, test and bench.
hl_install_packages() {
    local wanted=(cmake ninja-build g++ pkg-config
        libsdl2-dev libbullet-dev libopenal-dev nlohmann-json3-dev libglm-dev libstb-dev
        libimgui-dev libkissfft-dev libcurl4-openssl-dev libegl-dev libgl-dev libgles-dev libopengl-dev
        libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core espeak-ng "$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "tools: installing ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}
