#pragma once
// The OpenAL Soft extension names the backend asks for, where the OpenAL at hand ships no
// <AL/alext.h> (emscripten's, over Web Audio): it offers none of them, and the backend asks
// before it uses one, so the names alone are enough.
#include <AL/al.h>
#include <AL/alc.h>

#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif
#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef ALvoid(AL_APIENTRY* LPALDEFERUPDATESSOFT)(void);
typedef ALvoid(AL_APIENTRY* LPALPROCESSUPDATESSOFT)(void);
