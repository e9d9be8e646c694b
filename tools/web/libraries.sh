#!/usr/bin/env bash
# Builds the C libraries that the browser build links, from the distribution's own source packages, with
# the WebAssembly compiler. usage: libraries.sh DIRECTORY
# DIRECTORY/prefix receives them; each library is built once, and later runs find it done.
set -euo pipefail

top=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$top/prefix
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export CFLAGS="-O2 -fPIC"
export CXXFLAGS="-O2"
mkdir -p "$top/src" "$prefix"

# unpack PACKAGE: the upstream source of the package, in a fresh directory, whose path it prints.
unpack() {
    local package=$1 into=$top/src/$1
    (
        cd "$top/src"
        if ! compgen -G "${package}_*.orig.tar.*" >/dev/null; then
            # The newest version first; an archive may lack the sources of some versions.
            apt-get source -qq --download-only "$package" >/dev/null 2>&1 || true
            for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -ru); do
                compgen -G "${package}_*.orig.tar.*" >/dev/null && break
                apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 || true
            done
        fi
        rm -rf "$into" && mkdir -p "$into"
        local archive
        archive=$(compgen -G "${package}_*.orig.tar.*" | grep -v '\.asc$' | grep -v -- '-[a-z0-9]*\.tar' | head -1)
        [[ -n $archive ]] || { echo "no source for $package" >&2; exit 1; }
        tar -xf "$archive" -C "$into" --strip-components=1
    )
    echo "$into"
}

# library NAME PACKAGE COMMAND...: unless NAME is built, unpacks PACKAGE and runs the commands there.
library() {
    local name=$1 package=$2 stamp=$prefix/.$1
    shift 2
    [[ -e $stamp ]] && return 0
    echo "Building $name for the browser"
    local source
    source=$(unpack "$package")
    (cd "$source" && "$@") >"$top/$name.log" 2>&1 || { tail -30 "$top/$name.log" >&2; exit 1; }
    touch "$stamp"
}

# Some of these scripts are older than the compiler's name: any other machine tells them that they build for
# another, and the compiler's wrapper decides what is made.
configure_make() {
    emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static "$@"
    emmake make -j"$jobs" install
}

cmake_build() {
    emcmake cmake -S . -B wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build wasm -j"$jobs"
    cmake --install wasm
}

# Its check for threads would make a library that only a threaded program can link.
pixman() {
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared \
        --enable-static "$@"
    find . -name Makefile -exec sed -i 's/-pthread//g' {} +
    emmake make -j"$jobs" -C pixman install
    emmake make install-pkgconfigDATA
}

zlib() {
    emconfigure ./configure --prefix="$prefix" --static
    emmake make -j"$jobs" install
}

library zlib zlib zlib
library png libpng1.6 configure_make CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" --disable-tools \
    --disable-hardware-optimizations
library pixman pixman pixman --disable-openmp --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
    --disable-arm-simd --disable-arm-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gtk --disable-libpng
library freetype freetype cmake_build -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
library ogg libogg configure_make
library opus opus configure_make --disable-extra-programs --disable-doc --disable-intrinsics --disable-rtcd \
    --disable-stack-protector
library opusfile opusfile configure_make --disable-http --disable-examples --disable-doc
library sdl2 libsdl2 cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
library sdl2-ttf libsdl2-ttf cmake_build -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
library sdl2-mixer libsdl2-mixer cmake_build -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=ON -DSDL2MIXER_OPUS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_OGG=OFF
# The JSON library is one header, which the distribution's package has.
mkdir -p "$prefix/include" && cp -r /usr/include/nlohmann "$prefix/include/"
# Built for this compiler, these two leave out the files that tell pkg-config of them.
for name in SDL2_ttf SDL2_mixer; do
    [[ -e $prefix/lib/pkgconfig/$name.pc ]] ||
        printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: 2\nRequires: sdl2\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include/SDL2\n' \
            "$prefix" "$name" "$name" "$name" >"$prefix/lib/pkgconfig/$name.pc"
done
