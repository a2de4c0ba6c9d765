/*
 * Plays a test's taps and drags as pointer events on a headless runner, one frame per event, and
 * reads the scene back as text. The path overloads look the object up and hand over to the object
 * overloads, which check that it can be hit, work out its screen centre and go through
 * PointerDown, PointerMove and PointerUp. Failed checks return false before any pointer event is
 * sent and leave the reason, mostly with a dump of the scene, in error_.
 */
#include "engine/ui/TestDriver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ObjectSelector.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The C++ runtime allocates the demangled name with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : raw;
    // 8 is the length of "engine::"; names from other namespaces keep their prefix.
    if (s.rfind("engine::", 0) == 0) s.erase(0, 8);
    return s;
}

void DumpInto(const SceneObject* o, int depth, std::string& out) {
    out.append(depth * 2, ' ');
    out += o->name();
    // [off] marks an object switched off itself, [hidden] one that is on below an inactive parent.
    if (!o->activeSelf())
        out += " [off]";
    else if (!o->activeInHierarchy())
        out += " [hidden]";
    for (int i = 0; i < o->ComponentCount(); ++i) {
        const Component* c = o->ComponentAt(i);
        out += i == 0 ? " {" : ", ";
        out += TypeName(*c);
        if (!c->enabled()) out += " (disabled)";
        if (i == o->ComponentCount() - 1) out += "}";
    }
    if (auto* t = o->GetComponent<Text>()) out += " \"" + t->text() + "\"";
    out += '\n';
    for (int i = 0; i < o->ChildCount(); ++i) DumpInto(o->Child(i), depth + 1, out);
}

}  // namespace

TestDriver::TestDriver(float frameSeconds) : runner_(frameSeconds) {
    // Makes sure an event system exists before the first frame is stepped.
    Events();
}

EventSystem& TestDriver::Events() const {
    if (EventSystem* es = EventSystem::Current()) return *es;
    return *Engine::Get().CreateObject("EventSystem")->AddComponent<EventSystem>();
}

SceneObject* TestDriver::Find(std::string_view path) const {
    return Engine::Get().Find(path);
}

SceneObject* TestDriver::Pick(const SceneObject* root, std::string_view selector) {
    std::string why;
    auto sel = ObjectSelector::Parse(selector, &why);
    // Both stages write to the same string, so the message covers a selector that does not parse
    // as well as one that finds nothing.
    SceneObject* found = sel ? sel->Resolve(root, &why) : nullptr;
    if (!found) error_ = "\"" + std::string(selector) + "\": " + why;
    return found;
}

Vec2 TestDriver::ScreenCenter(const SceneObject* object) {
    // Takes corners 0 and 2 as opposite ones, so their midpoint is the centre even when the
    // rectangle is rotated.
    auto c = object->rect().WorldCorners();
    Vec3 mid = (c[0] + c[2]) * 0.5f;
    return Engine::Get().MainCamera().WorldToScreen(mid);
}

bool TestDriver::CheckTarget(SceneObject* object, std::string_view what) {
    // The null check must come first, as the later ones use the object. Success clears error_, so
    // an old message does not outlive a good check.
    if (!object) {
        error_ = "no object at \"" + std::string(what) + "\"\n" + Dump();
        return false;
    }
    if (!object->activeInHierarchy()) {
        error_ = "\"" + object->Path() + "\" is not active\n" + Dump();
        return false;
    }
    SceneObject* hit = EventSystem::RaycastTop(ScreenCenter(object));
    // The tap may land on the object, a child of it, or (for a label that
    // takes no pointer) the control it belongs to.
    if (!hit || !(object->IsAncestorOf(hit) || hit->IsAncestorOf(object))) {
        error_ =
            "\"" + object->Path() + "\" cannot be hit at its centre: " +
            (hit ? "\"" + hit->Path() + "\" is on top" : std::string("nothing takes the pointer")) +
            "\n" + Dump();
        return false;
    }
    error_.clear();
    return true;
}

bool TestDriver::Tap(std::string_view path) {
    SceneObject* o = Find(path);
    // Checked here too so that a missing object is reported by its path; the overload would see
    // just a null.
    if (!CheckTarget(o, path)) return false;
    return Tap(o);
}

bool TestDriver::Tap(SceneObject* object) {
    if (!CheckTarget(object, object ? object->Path() : "(null)")) return false;
    // Taken once, so the release falls on the press point even if the object moves in the frame
    // between.
    Vec2 at = ScreenCenter(object);
    PointerDown(at);
    PointerUp(at);
    return true;
}

bool TestDriver::Drag(std::string_view from, std::string_view to, int steps) {
    // The target may be inactive or covered: just the start has to take the pointer.
    SceneObject* target = Find(to);
    if (!target) {
        error_ = "no object at \"" + std::string(to) + "\"\n" + Dump();
        return false;
    }
    SceneObject* start = Find(from);
    if (!CheckTarget(start, from)) return false;
    return Drag(start, target, steps);
}

bool TestDriver::Drag(SceneObject* from, SceneObject* to, int steps) {
    if (!to) {
        error_ = "no object to drag to\n" + Dump();
        return false;
    }
    if (!CheckTarget(from, from ? from->Path() : "(null)")) return false;
    return DragBy(from, ScreenCenter(to) - ScreenCenter(from), steps);
}

bool TestDriver::DragBy(std::string_view from, Vec2 pixels, int steps) {
    SceneObject* start = Find(from);
    if (!CheckTarget(start, from)) return false;
    return DragBy(start, pixels, steps);
}

bool TestDriver::DragBy(SceneObject* from, Vec2 pixels, int steps) {
    if (!CheckTarget(from, from ? from->Path() : "(null)")) return false;
    Vec2 a = ScreenCenter(from);
    steps = steps < 1 ? 1 : steps;
    PointerDown(a);
    // With 60 pixels and 6 steps the moves land at 10, 20 and so on to 60; the release then
    // repeats the end point.
    for (int i = 1; i <= steps; ++i) PointerMove(a + pixels * (static_cast<float>(i) / steps));
    PointerUp(a + pixels);
    return true;
}

void TestDriver::PointerDown(Vec2 screen) {
    // The event system may have gone since the last press, so one is made again if needed.
    Events();
    runner_.PointerDown(screen);
    Step();
}

void TestDriver::PointerMove(Vec2 screen) {
    runner_.PointerMove(screen);
    Step();
}

void TestDriver::PointerUp(Vec2 screen) {
    runner_.PointerUp(screen);
    Step();
}

void TestDriver::PressBack() {
    runner_.PressBack();
    Step();
}

void TestDriver::Step(int frames) {
    runner_.Step(frames);
}

void TestDriver::Advance(float seconds) {
    runner_.Advance(seconds);
}

std::string TestDriver::TextOf(std::string_view path) const {
    SceneObject* o = Find(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

bool TestDriver::IsActive(std::string_view path) const {
    SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
}

std::string TestDriver::Dump(const SceneObject* root) {
    std::string out;
    if (root) {
        DumpInto(root, 0, out);
        return out;
    }
    Engine& e = Engine::Get();
    for (int i = 0; i < e.RootCount(); ++i) DumpInto(e.Root(i), 0, out);
    return out;
}

}  // namespace engine
