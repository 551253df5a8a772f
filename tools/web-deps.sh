# The web build's libraries, compiled by emscripten from Debian's source packages (sourced by
# tools/web). Each library is built once into DIR/prefix and marked done by a stamp naming its
# version; a changed version or a removed stamp rebuilds only that library.
#
# apt-get source needs deb-src lines the system may not have: a private apt state under DIR/apt
# (derived from the system's deb lines) is used instead, so nothing in /etc or /var is changed.

HL_WEB_SDL2=2.26.5+dfsg-1
HL_WEB_BULLET=3.24+dfsg-2
HL_WEB_KISSFFT=131.1.0-4.1~deb12u1
HL_WEB_IMGUI=1.86+ds-1

hl_web_apt() {
    local apt="$1/apt"
    apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" "${@:2}"
}

# hl_web_source DIR PACKAGE VERSION: unpacks the source package into DIR/src/PACKAGE-VERSION and
# prints that folder.
hl_web_source() {
    local dir="$1" pkg="$2" ver="$3" out="$1/src/$2-$3"
    if [ ! -d "$out" ]; then
        local apt="$dir/apt"
        if [ ! -f "$apt/updated" ]; then
            mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
            local sys
            for sys in /etc/apt/sources.list.d/*.sources; do
                [ -f "$sys" ] && sed 's/^Types: deb$/Types: deb-src/' "$sys" >"$apt/parts/$(basename "$sys")"
            done
            if [ -f /etc/apt/sources.list ]; then
                grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/parts/sources.list" || true
            fi
            echo "web: reading Debian's source package lists" >&2
            hl_web_apt "$dir" update -qq >&2
            touch "$apt/updated"
        fi
        rm -rf "$dir/src/download-$pkg" && mkdir -p "$dir/src/download-$pkg"
        (cd "$dir/src/download-$pkg" && hl_web_apt "$dir" source -qq --download-only "$pkg=$ver" >&2)
        (cd "$dir/src/download-$pkg" && dpkg-source -x -q ./*.dsc "$out" >&2)
        rm -rf "$dir/src/download-$pkg"
    fi
    echo "$out"
}

# hl_web_run LOG COMMAND...: runs it with its output in LOG, shown (the end of it) only on failure.
hl_web_run() {
    local log="$1"
    shift
    if ! "$@" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "web: failed: $* (whole output in $log)" >&2
        return 1
    fi
}

hl_web_done() { [ -f "$1/prefix/.stamp-$2-$3" ]; }
hl_web_mark() { touch "$1/prefix/.stamp-$2-$3"; }

hl_web_build_deps() {
    local dir="$1" jobs="$2" prefix="$1/prefix" src
    mkdir -p "$prefix/include" "$prefix/lib" "$dir/build"

    if ! hl_web_done "$dir" libsdl2 "$HL_WEB_SDL2"; then
        echo "web: building SDL2 $HL_WEB_SDL2" >&2
        src=$(hl_web_source "$dir" libsdl2 "$HL_WEB_SDL2")
        rm -rf "$dir/build/sdl2" "$dir/build/sdl2.log"
        hl_web_run "$dir/build/sdl2.log" emcmake cmake -S "$src" -B "$dir/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
            -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
        hl_web_run "$dir/build/sdl2.log" cmake --build "$dir/build/sdl2" -j "$jobs"
        hl_web_run "$dir/build/sdl2.log" cmake --install "$dir/build/sdl2"
        hl_web_mark "$dir" libsdl2 "$HL_WEB_SDL2"
    fi

    if ! hl_web_done "$dir" bullet "$HL_WEB_BULLET"; then
        echo "web: building Bullet $HL_WEB_BULLET" >&2
        src=$(hl_web_source "$dir" bullet "$HL_WEB_BULLET")
        rm -rf "$dir/build/bullet" "$dir/build/bullet.log"
        hl_web_run "$dir/build/bullet.log" emcmake cmake -S "$src" -B "$dir/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
            -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
            -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF \
            -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
        hl_web_run "$dir/build/bullet.log" cmake --build "$dir/build/bullet" -j "$jobs"
        hl_web_run "$dir/build/bullet.log" cmake --install "$dir/build/bullet"
        hl_web_mark "$dir" bullet "$HL_WEB_BULLET"
    fi

    if ! hl_web_done "$dir" kissfft "$HL_WEB_KISSFFT"; then
        echo "web: building kissfft $HL_WEB_KISSFFT" >&2
        src=$(hl_web_source "$dir" kissfft "$HL_WEB_KISSFFT")
        rm -rf "$dir/build/kissfft" && mkdir -p "$dir/build/kissfft" "$prefix/include/kissfft"
        local f
        for f in kiss_fft kiss_fftr; do
            emcc -O2 -Dkiss_fft_scalar=float -c "$src/$f.c" -o "$dir/build/kissfft/$f.o"
        done
        emar rcs "$prefix/lib/libkissfft-float.a" "$dir/build/kissfft"/*.o
        cp "$src"/kiss_fft.h "$src"/kiss_fftr.h "$src"/kiss_fft_log.h "$prefix/include/kissfft/"
        hl_web_mark "$dir" kissfft "$HL_WEB_KISSFFT"
    fi

    if ! hl_web_done "$dir" imgui "$HL_WEB_IMGUI"; then
        echo "web: building Dear ImGui $HL_WEB_IMGUI" >&2
        src=$(hl_web_source "$dir" imgui "$HL_WEB_IMGUI")
        rm -rf "$dir/build/imgui" && mkdir -p "$dir/build/imgui" "$prefix/include/imgui"
        local f
        for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
            em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f.cpp" \
                -o "$dir/build/imgui/$(basename "$f").o"
        done
        emar rcs "$prefix/lib/libimgui.a" "$dir/build/imgui"/*.o
        cp "$src"/*.h "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
            "$src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/" 2>/dev/null ||
            cp "$src"/*.h "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/"
        hl_web_mark "$dir" imgui "$HL_WEB_IMGUI"
    fi
}
