/*
 * Answers the engine's Java calls from a list of C++ substitute classes. A call is logged first
 * and then routed by dotted class name to the substitute, whose result or JavaException passes
 * unchanged to the caller. Instance calls go straight to the object, without looking its class up
 * again. The constructor registers the player class and the advert bridge, and OnFrameBegin gives
 * the registered classes their turn once a frame.
 */
#include "engine/java/DesktopJavaHost.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/java/JavaException.h"

#include <algorithm>

namespace Engine {
namespace {

// Lets callers spell a class either way: "android/app/Activity" and "android.app.Activity" compare
// equal once both are dotted.
std::string DottedName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// The activity the player class hands out; it has no methods the game calls.
class DesktopActivity final : public SubstituteObject {
public:
    const std::string& ClassName() const override { return className; }
    JavaValue Call(std::string_view method, std::span<const JavaValue>) override {
        throw JavaException("java.lang.NoSuchMethodError", "no method " + className + "." + std::string(method));
    }

private:
    std::string className = "android.app.Activity";
};

class DesktopPlayerClass final : public SubstituteClass {
public:
    DesktopPlayerClass() : SubstituteClass(JavaHost::PlayerClassName) {}
    JavaValue GetStatic(std::string_view field) override {
        if (field == "currentActivity") return JavaObjectRef{activity};
        return SubstituteClass::GetStatic(field);
    }

private:
    // Made together with the class, so repeated reads of "currentActivity" hand out the same
    // object.
    std::shared_ptr<DesktopActivity> activity = std::make_shared<DesktopActivity>();
};

}  // namespace

DesktopJavaHost::DesktopJavaHost(Runtime& runtime) {
    AddClass(std::make_unique<DesktopPlayerClass>());
    AddClass(std::make_unique<DesktopAdHost>(runtime));
}

DesktopJavaHost::~DesktopJavaHost() = default;

DesktopJavaHost* DesktopJavaHost::Find(Runtime& runtime) { return runtime.GetSystem<DesktopJavaHost>(); }

SubstituteClass& DesktopJavaHost::AddClass(std::unique_ptr<SubstituteClass> substitute) {
    // Removing first keeps names unique. FindClass stops at the first match, so an older entry
    // left in the list would hide the new one.
    RemoveClass(substitute->Name());
    classes.push_back(std::shared_ptr<SubstituteClass>(std::move(substitute)));
    return *classes.back();
}

void DesktopJavaHost::RemoveClass(std::string_view className) {
    const std::string name = DottedName(className);
    std::erase_if(classes, [&](const auto& c) { return c->Name() == name; });
}

SubstituteClass* DesktopJavaHost::FindClass(std::string_view className) const {
    const std::string name = DottedName(className);
    for (const auto& substitute : classes)
        if (substitute->Name() == name) return substitute.get();
    return nullptr;
}

DesktopAdHost* DesktopJavaHost::AdHost() const {
    // The cast gives nullptr both when no class has this name and when a test has registered one
    // of another type under it.
    return dynamic_cast<DesktopAdHost*>(FindClass(DesktopAdHost::ClassName));
}

SubstituteClass& DesktopJavaHost::Class(std::string_view className) const {
    if (SubstituteClass* found = FindClass(className)) return *found;
    throw JavaException("java.lang.ClassNotFoundException", DottedName(className));
}

size_t DesktopJavaHost::CountCalls(std::string_view member) const {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const JavaCall& c) { return c.member == member; }));
}

void DesktopJavaHost::Record(JavaCall::Kind kind, std::string_view className, std::string_view member,
                             std::span<const JavaValue> arguments) {
    // The arguments are copied because the span only borrows the caller's array, while the log
    // outlives the call.
    calls.push_back({kind, DottedName(className), std::string(member), {arguments.begin(), arguments.end()}});
}

JavaObjectRef DesktopJavaHost::NewObject(std::string_view className, std::span<const JavaValue> arguments) {
    // Logged before the lookup, so a call to a missing class still appears in Calls() although it
    // throws.
    Record(JavaCall::Kind::Construct, className, "<init>", arguments);
    return Class(className).Construct(arguments);
}

JavaValue DesktopJavaHost::CallMethod(const JavaObjectRef& object, std::string_view method,
                                      std::span<const JavaValue> arguments) {
    // Null is refused before logging, since the log entry needs the object's class name.
    if (!object) throw JavaException("java.lang.NullPointerException", "method " + std::string(method) + " called on null");
    Record(JavaCall::Kind::Method, object->ClassName(), method, arguments);
    auto* substitute = dynamic_cast<SubstituteObject*>(object.get());
    if (!substitute)
        throw JavaException("java.lang.IllegalArgumentException", object->ClassName() + " was not made by this host");
    return substitute->Call(method, arguments);
}

JavaValue DesktopJavaHost::CallStaticMethod(std::string_view className, std::string_view method,
                                            std::span<const JavaValue> arguments) {
    Record(JavaCall::Kind::StaticMethod, className, method, arguments);
    return Class(className).CallStatic(method, arguments);
}

JavaValue DesktopJavaHost::GetStaticField(std::string_view className, std::string_view field) {
    Record(JavaCall::Kind::StaticField, className, field, {});
    return Class(className).GetStatic(field);
}

void DesktopJavaHost::OnFrameBegin() {
    // A class's frame may end an advert and hand focus back, which runs game code that may call in
    // again, or (in tests) replace classes.
    for (size_t i = 0; i < classes.size(); ++i) {
        // Indexing and re-reading size() on each turn stays valid when OnFrame adds or removes
        // classes, which would invalidate an iterator.
        const std::shared_ptr<SubstituteClass> substitute = classes[i];  // alive through its own frame
        substitute->OnFrame();
    }
}

}  // namespace Engine
