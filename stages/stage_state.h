// A stage's state, declared once: a table of its members, in the order of
// the stage's `state` object, expands into the member declarations (in the
// class) and into describeStage() (in the .cpp), the way app/game_state.h
// declares the shared globals. A member added to the table shows in `state`
// at once; one left out of it is not part of the state.
//
// The table is a macro taking four entry macros, one entry per line:
//
//   MEMBER(name, start, type...)           declared here; shown by type
//   MEMBER_AS(name, start, form, type...)  declared here; shown as form(name)
//   ELSEWHERE(name)                        declared elsewhere (the curtain and
//                                          toolbar of ToolBarScreen, a static);
//                                          shown by type
//   VIEW(key, json...)                     no member: `json` under `key`
//
// The type comes last, so that it may hold commas (std::array<int, 8>).
// By type (stateOf below): bool, int and unsigned as they are; a float as
// the shortest decimal that reads back as the same float (qe::jsonNumber);
// a point as [x, y]; a C string as a string or null; a node (any pointer to
// one, raw, RefPtr or unique_ptr) as nodeState(), a render texture as
// renderTextureState(), a paint canvas as canvasState(); an array or a
// vector as a JSON array of its elements.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

#include "app/state_json.h"
#include "base/json.h"
#include "engine.h"

class DrawImage;

namespace stage_state {

inline qe::Json stateOf(bool v) { return v; }
inline qe::Json stateOf(int v) { return v; }
inline qe::Json stateOf(unsigned v) { return v; }
inline qe::Json stateOf(float v) { return qe::jsonNumber(v); }
inline qe::Json stateOf(qe::Vec2 p) { return pointState(p); }
inline qe::Json stateOf(const char* s) { return s ? qe::Json(s) : qe::Json(nullptr); }
inline qe::Json stateOf(const qe::RenderTexture* rt) { return renderTextureState(rt); }
// {w, h, painted, hash} of the canvas's pixels; null for none.
qe::Json stateOf(const DrawImage* canvas);
template <class N>
requires std::derived_from<N, qe::Node> qe::Json stateOf(const N* node) { return nodeState(node); }
template <class T>
qe::Json stateOf(const qe::RefPtr<T>& p) {
    return stateOf(static_cast<const T*>(p.get()));
}
template <class T>
qe::Json stateOf(const std::unique_ptr<T>& p) {
    return stateOf(static_cast<const T*>(p.get()));
}
template <class T, std::size_t N>
qe::Json stateOf(const std::array<T, N>& list) {
    qe::Json a = qe::Json::array();
    for (const T& v : list) a.push_back(stateOf(v));
    return a;
}
template <class T>
qe::Json stateOf(const std::vector<T>& list) {
    qe::Json a = qe::Json::array();
    for (const T& v : list) a.push_back(stateOf(v));
    return a;
}

}  // namespace stage_state

// In the class: the table's member declarations.
#define QUELLORA_STAGE_MEMBERS(TABLE)                                             \
    TABLE(QUELLORA_STATE_DECLARE, QUELLORA_STATE_DECLARE_AS, QUELLORA_STATE_NONE, \
          QUELLORA_STATE_NONE)
// In describeStage(qe::Json& out): every entry into `out`, in order.
#define QUELLORA_DESCRIBE_STAGE(TABLE)                                                \
    TABLE(QUELLORA_STATE_SHOW, QUELLORA_STATE_SHOW_AS, QUELLORA_STATE_SHOW_ELSEWHERE, \
          QUELLORA_STATE_SHOW_VIEW)

#define QUELLORA_STATE_DECLARE(name, start, ...) __VA_ARGS__ name = start;
#define QUELLORA_STATE_DECLARE_AS(name, start, form, ...) __VA_ARGS__ name = start;
#define QUELLORA_STATE_NONE(...)
#define QUELLORA_STATE_SHOW(name, start, ...) out[#name] = stage_state::stateOf(name);
#define QUELLORA_STATE_SHOW_AS(name, start, form, ...) out[#name] = form(name);
#define QUELLORA_STATE_SHOW_ELSEWHERE(name) out[#name] = stage_state::stateOf(name);
#define QUELLORA_STATE_SHOW_VIEW(key, ...) out[#key] = __VA_ARGS__;
