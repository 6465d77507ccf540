// SDL and SDL_mixer opened at run time, when the window opens. They and the
// libraries they bring (some sixty: display servers, sound servers, codecs)
// cost a good share of the start-up when linked, and the headless game never
// uses them. Files that call SDL include this header instead of SDL's own:
// each SDL name used below then reads its function from the table that
// loadSdl() fills.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

// One name a line; clang-format would fold the lists.
// clang-format off
#define QUELLORA_SDL_FUNCTIONS(X) \
    X(SDL_ConvertPixels) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateWindow) \
    X(SDL_Delay) \
    X(SDL_DestroyWindow) \
    X(SDL_FillRect) \
    X(SDL_FreeSurface) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayBounds) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetError) \
    X(SDL_GetPerformanceCounter) \
    X(SDL_GetPerformanceFrequency) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowSize) \
    X(SDL_GetWindowSurface) \
    X(SDL_Init) \
    X(SDL_InitSubSystem) \
    X(SDL_LockSurface) \
    X(SDL_MapRGB) \
    X(SDL_PollEvent) \
    X(SDL_Quit) \
    X(SDL_SetHint) \
    X(SDL_SetWindowFullscreen) \
    X(SDL_SetWindowIcon) \
    X(SDL_ShowMessageBox) \
    X(SDL_UnlockSurface) \
    X(SDL_UpdateWindowSurfaceRects) \
    X(SDL_WaitEventTimeout) \
    X(SDL_getenv)
#define QUELLORA_MIXER_FUNCTIONS(X) \
    X(Mix_AllocateChannels) \
    X(Mix_CloseAudio) \
    X(Mix_FreeChunk) \
    X(Mix_FreeMusic) \
    X(Mix_HaltChannel) \
    X(Mix_HaltMusic) \
    X(Mix_Init) \
    X(Mix_LoadMUS) \
    X(Mix_LoadWAV) \
    X(Mix_OpenAudio) \
    X(Mix_PauseMusic) \
    X(Mix_PlayChannel) \
    X(Mix_PlayMusic) \
    X(Mix_Quit) \
    X(Mix_ResumeMusic)
// clang-format on

struct SdlApi {
#define QUELLORA_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    QUELLORA_SDL_FUNCTIONS(QUELLORA_SDL_MEMBER)
    QUELLORA_MIXER_FUNCTIONS(QUELLORA_SDL_MEMBER)
#undef QUELLORA_SDL_MEMBER
};
extern SdlApi quelloraSdl;

// Opens both libraries and fills the table, once; false with `error` saying
// what is missing.
bool loadSdl(std::string& error);

#ifndef QUELLORA_SDL_LOADER
#define SDL_ConvertPixels quelloraSdl.SDL_ConvertPixels
#define SDL_CreateRGBSurfaceWithFormatFrom quelloraSdl.SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateWindow quelloraSdl.SDL_CreateWindow
#define SDL_Delay quelloraSdl.SDL_Delay
#define SDL_DestroyWindow quelloraSdl.SDL_DestroyWindow
#define SDL_FillRect quelloraSdl.SDL_FillRect
#define SDL_FreeSurface quelloraSdl.SDL_FreeSurface
#define SDL_GetCurrentVideoDriver quelloraSdl.SDL_GetCurrentVideoDriver
#define SDL_GetDisplayBounds quelloraSdl.SDL_GetDisplayBounds
#define SDL_GetDisplayUsableBounds quelloraSdl.SDL_GetDisplayUsableBounds
#define SDL_GetError quelloraSdl.SDL_GetError
#define SDL_GetPerformanceCounter quelloraSdl.SDL_GetPerformanceCounter
#define SDL_GetPerformanceFrequency quelloraSdl.SDL_GetPerformanceFrequency
#define SDL_GetWindowFlags quelloraSdl.SDL_GetWindowFlags
#define SDL_GetWindowSize quelloraSdl.SDL_GetWindowSize
#define SDL_GetWindowSurface quelloraSdl.SDL_GetWindowSurface
#define SDL_Init quelloraSdl.SDL_Init
#define SDL_InitSubSystem quelloraSdl.SDL_InitSubSystem
#define SDL_LockSurface quelloraSdl.SDL_LockSurface
#define SDL_MapRGB quelloraSdl.SDL_MapRGB
#define SDL_PollEvent quelloraSdl.SDL_PollEvent
#define SDL_Quit quelloraSdl.SDL_Quit
#define SDL_SetHint quelloraSdl.SDL_SetHint
#define SDL_SetWindowFullscreen quelloraSdl.SDL_SetWindowFullscreen
#define SDL_SetWindowIcon quelloraSdl.SDL_SetWindowIcon
#define SDL_ShowMessageBox quelloraSdl.SDL_ShowMessageBox
#define SDL_UnlockSurface quelloraSdl.SDL_UnlockSurface
#define SDL_UpdateWindowSurfaceRects quelloraSdl.SDL_UpdateWindowSurfaceRects
#define SDL_WaitEventTimeout quelloraSdl.SDL_WaitEventTimeout
#define SDL_getenv quelloraSdl.SDL_getenv
#define Mix_AllocateChannels quelloraSdl.Mix_AllocateChannels
#define Mix_CloseAudio quelloraSdl.Mix_CloseAudio
#define Mix_FreeChunk quelloraSdl.Mix_FreeChunk
#define Mix_FreeMusic quelloraSdl.Mix_FreeMusic
#define Mix_HaltChannel quelloraSdl.Mix_HaltChannel
#define Mix_HaltMusic quelloraSdl.Mix_HaltMusic
#define Mix_Init quelloraSdl.Mix_Init
#define Mix_LoadMUS quelloraSdl.Mix_LoadMUS
#define Mix_LoadWAV quelloraSdl.Mix_LoadWAV
#define Mix_OpenAudio quelloraSdl.Mix_OpenAudio
#define Mix_PauseMusic quelloraSdl.Mix_PauseMusic
#define Mix_PlayChannel quelloraSdl.Mix_PlayChannel
#define Mix_PlayMusic quelloraSdl.Mix_PlayMusic
#define Mix_Quit quelloraSdl.Mix_Quit
#define Mix_ResumeMusic quelloraSdl.Mix_ResumeMusic
#endif
