#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, only those missing (as root, or through
# sudo for another user). Sourced by play, test, package, bench, fuzz and soak.
hl_install_packages() {
    local wanted=(cmake ninja-build g++ pkg-config
        libsdl2-dev libbullet-dev libopenal-dev nlohmann-json3-dev libglm-dev libstb-dev
        libimgui-dev libkissfft-dev libcurl4-openssl-dev libssl-dev libegl-dev libgl-dev libgles-dev libopengl-dev
        libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core espeak-ng "$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "tools: installing ${missing[*]}"
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then
            if ! command -v sudo >/dev/null; then
                echo "tools: installing packages needs root: run this as root, or install sudo and let your user use it" >&2
                exit 1
            fi
            sudo="sudo"
        fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}
