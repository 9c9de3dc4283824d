/*
 * Carries boxed calls into a real Java machine through JNI, choosing methods by reflection from
 * the argument types; a build without JNI gets stubs whose constructor throws. A call obtains the
 * thread's environment, opens a LocalFrame, finds the class and member through Impl's caches,
 * converts the arguments, invokes, and boxes the result before the frame closes. Pending Java
 * exceptions leave as JavaException through ThrowIfPending. The machine and the reflection table
 * are shared by the process, while a host owns its class loader and caches. A platform that hands
 * over its machine must do so before its activity, and both before the host is constructed.
 */
#include "engine/java/JniJavaHost.h"

#include "engine/java/JavaException.h"

#if TOLVANE_JNI
#include <jni.h>
#endif

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

#if !TOLVANE_JNI

// Completes the type, so that the destructor below can destroy the pointer to it.
struct JniJavaHost::Impl {};

// Throwing here means no instance of this variant can exist, so the empty answers of the instance
// methods below never reach a caller.
JniJavaHost::JniJavaHost(JniJavaHostOptions) {
    throw JavaException("java.lang.UnsatisfiedLinkError", "this build has no JNI backend (no JDK was found when it was built)");
}
JniJavaHost::~JniJavaHost() = default;
JavaObjectRef JniJavaHost::NewObject(std::string_view, std::span<const JavaValue>) { return {}; }
JavaValue JniJavaHost::CallMethod(const JavaObjectRef&, std::string_view, std::span<const JavaValue>) { return {}; }
JavaValue JniJavaHost::CallStaticMethod(std::string_view, std::string_view, std::span<const JavaValue>) { return {}; }
JavaValue JniJavaHost::GetStaticField(std::string_view, std::string_view) { return {}; }
// Static, so a caller can ask whether JNI was compiled in without constructing a host and catching
// the exception.
bool JniJavaHost::Built() { return false; }
void JniJavaHost::AdoptVirtualMachine(void*) {}
void JniJavaHost::AdoptActivity(void*) {}
void* JniJavaHost::Reference(const JavaObjectRef&) { return nullptr; }
void JniJavaHost::SetVirtualMachineOptions(std::vector<std::string>) {}

#else

namespace {

// --- the process's virtual machine -------------------------------------------------------------

// The oldest interface version both a desktop JDK and a phone's runtime answer to; it has every
// call used here.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// The mutex guards the other three fields. It is not recursive, so code that holds it must not
// call FindOrStartMachine.
struct Machine {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    jobject activityLoader = nullptr;  // global: the class loader of the activity handed over, if any
    // Used only when this process starts the machine itself. They keep it small and unobtrusive:
    // -Xrs leaves most signals to the native program, the heap is capped at 128 MB, and
    // compilation stops at the quick first tier.
    std::vector<std::string> options{"-Xrs", "-Xmx128m", "-XX:+UseSerialGC", "-XX:-UsePerfData",
                                     "-XX:TieredStopAtLevel=1"};
};

Machine& TheMachine() {
    static Machine machine;  // never destroyed: Java cannot start a second machine after the first
    return machine;
}

// The noreturn mark lets callers such as Env end with this call and no return statement.
[[noreturn]] void NoMachine(const std::string& why) {
    throw JavaException("java.lang.UnsatisfiedLinkError", "no Java virtual machine: " + why);
}

// Takes the machine already known, else one that is running in the process, else (on a desktop)
// starts one. The lock is held throughout, so two threads cannot both try to create it.
JavaVM* FindOrStartMachine() {
    Machine& machine = TheMachine();
    const std::lock_guard lock(machine.mutex);
    if (machine.vm) return machine.vm;
#ifdef __ANDROID__
    // An app cannot start a machine of its own: it runs in the one that started the process.
    NoMachine("the platform entry did not hand over the app's machine");
#else
    jsize count = 0;
    JavaVM* running = nullptr;
    // Something else in the process may have started Java already, and a second JNI_CreateJavaVM
    // would then fail; joining the running machine avoids that. Our own options have no effect in
    // this case.
    if (JNI_GetCreatedJavaVMs(&running, 1, &count) == JNI_OK && count > 0) {
        machine.vm = running;
        return running;
    }
    std::vector<JavaVMOption> options(machine.options.size());
    // The option entries point into the strings of machine.options. The lock keeps
    // SetVirtualMachineOptions from replacing them while the machine is being created.
    for (size_t i = 0; i < options.size(); ++i) options[i].optionString = machine.options[i].data();
    JavaVMInitArgs arguments{};
    arguments.version = kJniVersion;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    // A misspelt option makes the creation fail instead of being dropped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint created = JNI_CreateJavaVM(&running, reinterpret_cast<void**>(&env), &arguments);
    // The exception leaves machine.vm null, so a later call goes through the whole search again.
    if (created != JNI_OK) NoMachine("JNI_CreateJavaVM failed with " + std::to_string(created));
    machine.vm = running;
    return running;
#endif
}

// The calling thread's environment, attaching the thread (as a daemon) the first time.
JNIEnv* Env(JavaVM* vm) {
    // An environment belongs to one thread, so it is asked for anew for each call and not stored
    // in the host.
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
#ifdef __ANDROID__
    JNIEnv** attached = &env;  // a phone's jni.h types this parameter, the JDK's does not
#else
    void** attached = reinterpret_cast<void**>(&env);
#endif
    // A daemon thread does not hold up the machine's shutdown. States other than "detached", such
    // as an unsupported version, fall through to the exception.
    if (state == JNI_EDETACHED && vm->AttachCurrentThreadAsDaemon(attached, nullptr) == JNI_OK) return env;
    NoMachine("this thread cannot be attached");
}

// Frees the local references made during one call (a native thread never returns to Java, so
// nothing else would).
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env(env) {
        // 32 is the capacity asked for up front, not a hard limit; loops over long arrays still
        // delete their references as they go. When the push fails the constructor throws, so the
        // destructor does not run and no frame is popped that was never pushed.
        if (env->PushLocalFrame(32) != JNI_OK) {
            env->ExceptionClear();
            throw JavaException("java.lang.OutOfMemoryError", "no room for local references");
        }
    }
    // Runs on the exception path too. Passing null carries no reference out, so an object that
    // must outlive the call has to become a global reference first, as JniObject does.
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    // A copy would pop the same frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env;
};

// --- text --------------------------------------------------------------------------------------

std::u16string Utf16(std::string_view text) {
    // Decodes standard UTF-8 by hand because JNI's own UTF functions use a modified form, which
    // writes characters above U+FFFF and the zero character differently. Malformed input does not
    // fail: it turns into U+FFFD.
    std::u16string out;
    // The byte count is an upper bound: even the longest sequence, four bytes, gives only two
    // units.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // These defaults cover a stray continuation byte or an impossible lead byte: one byte is
        // consumed and one U+FFFD comes out.
        char32_t code = 0xFFFD;
        size_t length = 1;
        // The leading one bits of the first byte give the length of the sequence: 110 starts two
        // bytes, 1110 three and 11110 four.
        if (byte < 0x80) {
            code = byte;
        } else if ((byte >> 5) == 0x6) {
            length = 2;
        } else if ((byte >> 4) == 0xE) {
            length = 3;
        } else if ((byte >> 3) == 0x1E) {
            length = 4;
        }
        if (length > 1) {
            if (i + length > text.size()) {
                // The text ends inside the sequence. Only the lead byte is consumed, so the bytes
                // after it are looked at again one by one: a final E2 82 gives two U+FFFD.
                length = 1;
            } else {
                // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
                // three, 0x07 for four. For the euro sign, E2 82 AC, the code goes from 0x2 to
                // 0x82 to 0x20AC.
                code = byte & (0x7F >> length);
                for (size_t k = 1; k < length; ++k) {
                    const auto next = static_cast<unsigned char>(text[i + k]);
                    if ((next >> 6) != 0x2) {
                        code = 0xFFFD;
                        // Resumes at the byte that broke the sequence, so that byte is not lost:
                        // E2 41 gives U+FFFD and then "A".
                        length = k;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
            }
        }
        i += length;
        // Characters above U+FFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
        // ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            // Four-byte sequences can reach past U+10FFFF, and three-byte ones can spell a lone
            // surrogate. Neither is a character, so both become U+FFFD.
            out.push_back(code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? u'\xFFFD' : static_cast<char16_t>(code));
        }
    }
    return out;
}

// The inverse of the decoding in Utf16. U+00E9 takes the second branch: 0xE9 >> 6 is 3, giving C3,
// and its low six bits, 0x29, give A9. The last branch is enough because Utf8 builds no code above
// U+10FFFF.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Utf8(JNIEnv* env, jstring text) {
    // A null string reads as empty, which also covers exceptions that carry no message.
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies the UTF-16 units out, which leaves no buffer to release and avoids JNI's modified
    // UTF-8.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            // The increment below skips the second half, which is already used.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Half a pair on its own has no UTF-8 form, so it is replaced.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// Class.forName expects dots, and the caches are keyed by this form, so both spellings of a class
// share one entry.
std::string Dotted(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// --- the reflection the host needs, looked up once per process -----------------------------------

enum class Kind { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object };

// Works on what Class.getName returns. The primitive names are reserved words in Java, so no class
// can be mistaken for one. Arrays ("[I") and box classes ("java.lang.Integer") come out as Object.
Kind KindOfName(const std::string& name) {
    static const std::map<std::string, Kind, std::less<>> primitives{
        {"void", Kind::Void},   {"boolean", Kind::Boolean}, {"byte", Kind::Byte},   {"char", Kind::Char},
        {"short", Kind::Short}, {"int", Kind::Int},         {"long", Kind::Long},   {"float", Kind::Float},
        {"double", Kind::Double}};
    const auto found = primitives.find(name);
    return found == primitives.end() ? Kind::Object : found->second;
}

// One of Java's box classes, with the static method that makes a box and the instance method that
// reads the primitive back.
struct Box {
    jclass type = nullptr;  // global
    jmethodID valueOf = nullptr;
    jmethodID unbox = nullptr;
};

// The class references are global, so they serve any thread and outlive the call that made them;
// they also keep the classes loaded, which the method ids depend on.
struct Reflection {
    jclass object, classClass, string, throwable, method, constructor, field, modifier, thread, urlClassLoader, file, uri;
    jmethodID getClass, getName, getMessage, forName, getMethods, getConstructors, getField, methodName, methodParameters,
        methodReturn, methodModifiers, methodIsBridge, constructorParameters, fieldType, fieldModifiers, isStatic,
        currentThread, contextLoader, classLoader, newLoader, newFile, toUri, toUrl;
    Box boolean, integer, longBox, floatBox, doubleBox, shortBox, byteBox;
};

jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        // The pending Java error is cleared because few JNI calls are allowed while one is
        // waiting, and the C++ exception replaces it.
        env->ExceptionClear();
        NoMachine(std::string("the machine has no ") + name);
    }
    // FindClass returns a local reference, which would end with the caller's frame.
    auto* global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// A constructor is looked up as "<init>" with a signature that returns void. A missing method
// counts as having no usable machine, since the host cannot work without any of them.
jmethodID Method(JNIEnv* env, jclass type, const char* name, const char* signature, bool isStatic = false) {
    jmethodID id = isStatic ? env->GetStaticMethodID(type, name, signature) : env->GetMethodID(type, name, signature);
    if (!id) {
        env->ExceptionClear();
        NoMachine(std::string("the machine lacks the method ") + name + signature);
    }
    return id;
}

Box MakeBox(JNIEnv* env, const char* className, const char* valueOfSignature, const char* unboxName,
            const char* unboxSignature) {
    Box box;
    box.type = GlobalClass(env, className);
    box.valueOf = Method(env, box.type, "valueOf", valueOfSignature, true);
    box.unbox = Method(env, box.type, unboxName, unboxSignature);
    return box;
}

const Reflection& Reflect(JNIEnv* env) {
    static std::once_flag once;
    static Reflection r;
    // If a lookup throws, the flag stays unset and the next call starts over. Nothing inside may
    // call ThrowIfPending: that calls Reflect again and would wait on this same flag.
    std::call_once(once, [env] {
        r.object = GlobalClass(env, "java/lang/Object");
        r.classClass = GlobalClass(env, "java/lang/Class");
        r.string = GlobalClass(env, "java/lang/String");
        r.throwable = GlobalClass(env, "java/lang/Throwable");
        r.method = GlobalClass(env, "java/lang/reflect/Method");
        r.constructor = GlobalClass(env, "java/lang/reflect/Constructor");
        r.field = GlobalClass(env, "java/lang/reflect/Field");
        r.modifier = GlobalClass(env, "java/lang/reflect/Modifier");
        r.thread = GlobalClass(env, "java/lang/Thread");
        r.urlClassLoader = GlobalClass(env, "java/net/URLClassLoader");
        r.file = GlobalClass(env, "java/io/File");
        r.uri = GlobalClass(env, "java/net/URI");
        r.getClass = Method(env, r.object, "getClass", "()Ljava/lang/Class;");
        r.getName = Method(env, r.classClass, "getName", "()Ljava/lang/String;");
        r.getMessage = Method(env, r.throwable, "getMessage", "()Ljava/lang/String;");
        // The form of forName that takes a loader. FindClass on an attached native thread searches
        // the system loader, which on a phone does not know the app's classes.
        r.forName = Method(env, r.classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;", true);
        // getMethods and getConstructors list public members only, and getMethods includes the
        // inherited ones.
        r.getMethods = Method(env, r.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
        r.getConstructors = Method(env, r.classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
        r.getField = Method(env, r.classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
        r.methodName = Method(env, r.method, "getName", "()Ljava/lang/String;");
        r.methodParameters = Method(env, r.method, "getParameterTypes", "()[Ljava/lang/Class;");
        r.methodReturn = Method(env, r.method, "getReturnType", "()Ljava/lang/Class;");
        r.methodModifiers = Method(env, r.method, "getModifiers", "()I");
        // Needed to leave out the bridge methods that the Java compiler adds.
        r.methodIsBridge = Method(env, r.method, "isBridge", "()Z");
        r.constructorParameters = Method(env, r.constructor, "getParameterTypes", "()[Ljava/lang/Class;");
        r.fieldType = Method(env, r.field, "getType", "()Ljava/lang/Class;");
        r.fieldModifiers = Method(env, r.field, "getModifiers", "()I");
        r.isStatic = Method(env, r.modifier, "isStatic", "(I)Z", true);
        r.currentThread = Method(env, r.thread, "currentThread", "()Ljava/lang/Thread;", true);
        r.contextLoader = Method(env, r.thread, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        r.classLoader = Method(env, r.classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        r.newLoader = Method(env, r.urlClassLoader, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
        r.newFile = Method(env, r.file, "<init>", "(Ljava/lang/String;)V");
        // Going from file to URI to URL escapes characters such as spaces in a path.
        r.toUri = Method(env, r.file, "toURI", "()Ljava/net/URI;");
        r.toUrl = Method(env, r.uri, "toURL", "()Ljava/net/URL;");
        r.boolean = MakeBox(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", "booleanValue", "()Z");
        r.integer = MakeBox(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", "intValue", "()I");
        r.longBox = MakeBox(env, "java/lang/Long", "(J)Ljava/lang/Long;", "longValue", "()J");
        r.floatBox = MakeBox(env, "java/lang/Float", "(F)Ljava/lang/Float;", "floatValue", "()F");
        r.doubleBox = MakeBox(env, "java/lang/Double", "(D)Ljava/lang/Double;", "doubleValue", "()D");
        // Short and Byte are read through intValue, because JavaValue has no integer type narrower
        // than int.
        r.shortBox = MakeBox(env, "java/lang/Short", "(S)Ljava/lang/Short;", "intValue", "()I");
        r.byteBox = MakeBox(env, "java/lang/Byte", "(B)Ljava/lang/Byte;", "intValue", "()I");
    });
    return r;
}

std::string ClassNameOf(JNIEnv* env, const Reflection& r, jclass type) {
    auto* name = static_cast<jstring>(env->CallObjectMethod(type, r.getName));
    if (env->ExceptionCheck()) {
        // Falls back to a name instead of throwing, since ThrowIfPending relies on this function
        // while it is already reporting another exception.
        env->ExceptionClear();
        return "java.lang.Object";
    }
    std::string result = Utf8(env, name);
    // Find gets here for each parameter it compares, so the reference is released at once and does
    // not pile up in the frame.
    env->DeleteLocalRef(name);
    return result;
}

// `object` must not be null; callers test for that first.
std::string ClassNameOfObject(JNIEnv* env, const Reflection& r, jobject object) {
    auto* type = static_cast<jclass>(env->CallObjectMethod(object, r.getClass));
    std::string result = ClassNameOf(env, r, type);
    env->DeleteLocalRef(type);
    return result;
}

// Turns a pending Java exception into a JavaException.
void ThrowIfPending(JNIEnv* env) {
    // Must follow a Java call before its result is used or another ordinary JNI call is made.
    // Without a pending exception it does nothing.
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the class and message are read, as those are Java calls themselves.
    env->ExceptionClear();
    const Reflection& r = Reflect(env);
    const std::string className = ClassNameOfObject(env, r, thrown);
    auto* message = static_cast<jstring>(env->CallObjectMethod(thrown, r.getMessage));
    std::string text;
    // getMessage can be overridden and may throw too. The second exception is dropped, and the
    // first is still reported by its class, with an empty message.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else {
        text = Utf8(env, message);
    }
    env->DeleteLocalRef(message);
    env->DeleteLocalRef(thrown);
    throw JavaException(className, text);
}

// --- objects -------------------------------------------------------------------------------------

class JniObject final : public JavaInstance {
public:
    // The global reference lets the object outlive the LocalFrame in which it was returned. The
    // machine is kept and not the environment, because the last owner may release the object on
    // another thread.
    JniObject(JavaVM* vm, JNIEnv* env, jobject local, std::string className)
        : vm(vm), ref(env->NewGlobalRef(local)), className(std::move(className)) {}
    ~JniObject() override {
        void* env = nullptr;
        // A thread that never touched Java holds no environment; the reference then stays.
        if (vm->GetEnv(&env, kJniVersion) == JNI_OK) static_cast<JNIEnv*>(env)->DeleteGlobalRef(ref);
    }
    // A copy would delete the same global reference twice.
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

    // Answered from the stored name, so logging and messages need no JNI call.
    const std::string& ClassName() const override { return className; }
    jobject Get() const { return ref; }

private:
    JavaVM* vm;
    jobject ref;
    std::string className;
};

// What a chosen method or constructor needs for a call.
struct Member {
    jmethodID id = nullptr;
    // A jvalue is a union, so Convert must know each parameter's kind to fill the field that Java
    // will read.
    std::vector<Kind> parameters;
    Kind result = Kind::Void;
};

// Negative, so it cannot be confused with a real cost: those are zero or more, and so are their
// sums.
constexpr int kNoFit = -1;

// True for the box class itself and for its supertypes: an Integer can go to a parameter of type
// Integer, Number or Object.
bool IsBox(JNIEnv* env, jclass parameter, const Box& box) { return env->IsAssignableFrom(box.type, parameter); }

// How well `argument` fits a parameter of `type` (`kind`): 0 exactly, more for wider, kNoFit never.
int Fit(JNIEnv* env, const Reflection& r, const JavaValue& argument, Kind kind, jclass type) {
    const bool reference = kind == Kind::Object;
    struct Fitter {
        JNIEnv* env;
        const Reflection& r;
        Kind kind;
        jclass type;
        bool reference;
        // Boxing costs 4, more than the dearest primitive widening at 3. As in Java, an int
        // therefore prefers a double parameter to an Integer one.
        int Boxed(const Box& box) const { return reference && IsBox(env, type, box) ? 4 : kNoFit; }
        // Null suits all reference types equally, so it cannot decide between overloads that take
        // String and Object.
        int operator()(const JavaNull&) const { return reference ? 1 : kNoFit; }
        int operator()(bool) const { return kind == Kind::Boolean ? 0 : Boxed(r.boolean); }
        int operator()(int32_t) const {
            switch (kind) {
                case Kind::Int: return 0;
                case Kind::Long: return 1;
                case Kind::Float: return 2;
                case Kind::Double: return 3;
                // Also reached for byte, short and char: as they are not references, Boxed answers
                // kNoFit and a number is never narrowed.
                default: return Boxed(r.integer);
            }
        }
        int operator()(int64_t) const {
            switch (kind) {
                case Kind::Long: return 0;
                case Kind::Float: return 1;
                case Kind::Double: return 2;
                default: return Boxed(r.longBox);
            }
        }
        int operator()(float) const {
            if (kind == Kind::Float) return 0;
            if (kind == Kind::Double) return 1;
            return Boxed(r.floatBox);
        }
        int operator()(double) const { return kind == Kind::Double ? 0 : Boxed(r.doubleBox); }
        int operator()(const std::string&) const {
            // Text fits String at 0, and a supertype such as CharSequence or Object at 1.
            if (!reference || !env->IsAssignableFrom(r.string, type)) return kNoFit;
            return env->IsSameObject(r.string, type) ? 0 : 1;
        }
        int operator()(const JavaObjectRef& object) const {
            const auto* jni = dynamic_cast<const JniObject*>(object.get());
            if (!object) return reference ? 1 : kNoFit;
            // An object from another kind of host has no JNI reference to pass, so it fits
            // nothing.
            if (!reference || !jni || !env->IsInstanceOf(jni->Get(), type)) return kNoFit;
            auto* own = env->GetObjectClass(jni->Get());
            const bool same = env->IsSameObject(own, type);
            // Deleted here because this runs for each object argument of each candidate.
            env->DeleteLocalRef(own);
            return same ? 0 : 1;
        }
    };
    return std::visit(Fitter{env, r, kind, type, reference}, argument);
}

// Returns a local reference. An exception stays pending until Convert checks for it.
jobject Boxed(JNIEnv* env, const Box& box, jvalue value) { return env->CallStaticObjectMethodA(box.type, box.valueOf, &value); }

// The argument as the parameter takes it; object values are local references of the call's frame.
jvalue Convert(JNIEnv* env, const Reflection& r, const JavaValue& argument, Kind kind) {
    // `kind` must be one that Fit accepted for this argument: the branches below take anything
    // unexpected as a box or an int and do not test again.
    jvalue value{};
    struct Converter {
        JNIEnv* env;
        const Reflection& r;
        Kind kind;
        jvalue& value;
        void Number(double number, int64_t whole, bool isWhole) const {
            switch (kind) {
                // Whole numbers go to the target without a detour through double, which is exact
                // only up to 2^53. The field matters as much as the value: an int 7 for a long
                // parameter must be written to j, not i.
                case Kind::Long: value.j = whole; break;
                case Kind::Float: value.f = isWhole ? static_cast<float>(whole) : static_cast<float>(number); break;
                case Kind::Double: value.d = isWhole ? static_cast<double>(whole) : number; break;
                default: value.i = static_cast<jint>(whole); break;
            }
        }
        void operator()(const JavaNull&) const { value.l = nullptr; }
        void operator()(bool b) const {
            if (kind == Kind::Boolean) {
                value.z = b ? JNI_TRUE : JNI_FALSE;
            } else {
                // Fit accepted a reference parameter here (Boolean or a supertype), so the value
                // travels as a box.
                jvalue raw{};
                raw.z = b ? JNI_TRUE : JNI_FALSE;
                value.l = Boxed(env, r.boolean, raw);
            }
        }
        void operator()(int32_t i) const {
            if (kind != Kind::Object) return Number(0.0, i, true);
            jvalue raw{};
            raw.i = i;
            value.l = Boxed(env, r.integer, raw);
        }
        void operator()(int64_t j) const {
            if (kind != Kind::Object) return Number(0.0, j, true);
            jvalue raw{};
            raw.j = j;
            value.l = Boxed(env, r.longBox, raw);
        }
        void operator()(float f) const {
            if (kind == Kind::Float) {
                value.f = f;
            } else if (kind == Kind::Double) {
                // The float's exact value is widened: 0.1f arrives as about 0.100000001, just as
                // in Java.
                value.d = f;
            } else {
                jvalue raw{};
                raw.f = f;
                value.l = Boxed(env, r.floatBox, raw);
            }
        }
        void operator()(double d) const {
            if (kind == Kind::Double) {
                value.d = d;
            } else {
                jvalue raw{};
                raw.d = d;
                value.l = Boxed(env, r.doubleBox, raw);
            }
        }
        void operator()(const std::string& text) const {
            const std::u16string units = Utf16(text);
            // NewString copies the units, so the local buffer may end with this function.
            value.l = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        }
        void operator()(const JavaObjectRef& object) const {
            value.l = object ? static_cast<const JniObject&>(*object).Get() : nullptr;
        }
    };
    std::visit(Converter{env, r, kind, value}, argument);
    // One check for all branches: making a box or a string can fail, for example when memory runs
    // out.
    ThrowIfPending(env);
    return value;
}

// A returned object as a value: strings and boxes by value, other objects by global reference.
JavaValue FromObject(JavaVM* vm, JNIEnv* env, const Reflection& r, jobject object) {
    // Goes by the object's runtime class, not the declared type: a method declared to return
    // Object that returns an Integer gives an int, ready for JavaCast<int32_t>. Classes without a
    // test here, Character among them, stay objects.
    if (!object) return JavaNull{};
    if (env->IsInstanceOf(object, r.string)) return Utf8(env, static_cast<jstring>(object));
    if (env->IsInstanceOf(object, r.boolean.type)) return env->CallBooleanMethod(object, r.boolean.unbox) == JNI_TRUE;
    if (env->IsInstanceOf(object, r.integer.type)) return static_cast<int32_t>(env->CallIntMethod(object, r.integer.unbox));
    if (env->IsInstanceOf(object, r.shortBox.type)) return static_cast<int32_t>(env->CallIntMethod(object, r.shortBox.unbox));
    if (env->IsInstanceOf(object, r.byteBox.type)) return static_cast<int32_t>(env->CallIntMethod(object, r.byteBox.unbox));
    if (env->IsInstanceOf(object, r.longBox.type)) return static_cast<int64_t>(env->CallLongMethod(object, r.longBox.unbox));
    if (env->IsInstanceOf(object, r.floatBox.type)) return static_cast<float>(env->CallFloatMethod(object, r.floatBox.unbox));
    if (env->IsInstanceOf(object, r.doubleBox.type)) return static_cast<double>(env->CallDoubleMethod(object, r.doubleBox.unbox));
    // The name is that of the actual class, so later calls on the object find the methods of that
    // class and not only those of the declared type.
    return JavaObjectRef{std::make_shared<JniObject>(vm, env, object, ClassNameOfObject(env, r, object))};
}

// Serves both as message text and as part of Find's cache key, so a change to its format must keep
// different argument types apart.
std::string Signature(const std::string& className, std::string_view member, std::span<const JavaValue> arguments) {
    std::string text = className + "." + std::string(member) + "(";
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + JavaTypeName(arguments[i]);
    return text + ")";
}

}  // namespace

// --- the host ------------------------------------------------------------------------------------

struct JniJavaHost::Impl {
    // The caches have no lock, so calls through one host must not overlap on several threads. The
    // machine pointer is borrowed and never destroyed here.
    JavaVM* vm = nullptr;
    jobject loader = nullptr;  // global
    // std::less<> lets a lookup use text without first building a string of the key's type.
    std::map<std::string, jclass, std::less<>> classes;  // global references
    // Find hands out references to these entries. A map keeps its entries in place as others are
    // added, so they stay valid during a nested call.
    std::map<std::string, Member, std::less<>> members;  // by "class#member(argument types)" and kind

    // The qualification reaches the free function, which this member's name hides.
    JNIEnv* Env() const { return Engine::Env(vm); }

    jclass Class(JNIEnv* env, std::string_view className) {
        const std::string name = Dotted(className);
        if (const auto found = classes.find(name); found != classes.end()) return found->second;
        const Reflection& r = Reflect(env);
        const std::u16string units = Utf16(name);
        jstring javaName = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        // JNI_TRUE runs the class's static initialisers now, so their failure shows up at this
        // point. A null loader would mean the bootstrap loader.
        auto* type = static_cast<jclass>(env->CallStaticObjectMethod(r.classClass, r.forName, javaName, JNI_TRUE, loader));
        // Throws before anything is stored, so a class that was not found is searched for again
        // next time.
        ThrowIfPending(env);
        auto* global = static_cast<jclass>(env->NewGlobalRef(type));
        classes.emplace(name, global);
        return global;
    }

    // Picks the best public method (or constructor, for `member` "<init>") for `arguments`.
    const Member& Find(JNIEnv* env, std::string_view className, jclass type, std::string_view member, bool isStatic,
                       std::span<const JavaValue> arguments) {
        const std::string name = Dotted(className);
        // The argument types are part of the key because they decide the overload, and the
        // separator keeps static and instance lookups apart. A call ShowAds(true) on an AdManager
        // object gives "org.tolvane.game.AdManager#.ShowAds(boolean)".
        std::string key = name + (isStatic ? "::" : "#") + Signature("", member, arguments);
        if (const auto found = members.find(key); found != members.end()) return found->second;

        const Reflection& r = Reflect(env);
        const bool constructor = member == "<init>";
        // The slow path, taken once per key: walks all public candidates, adds up the Fit costs of
        // their parameters and keeps the cheapest.
        auto* candidates = static_cast<jobjectArray>(
            env->CallObjectMethod(type, constructor ? r.getConstructors : r.getMethods));
        ThrowIfPending(env);
        const jsize count = env->GetArrayLength(candidates);
        jobject best = nullptr;
        int bestCost = kNoFit;
        bool ambiguous = false;
        for (jsize i = 0; i < count; ++i) {
            jobject candidate = env->GetObjectArrayElement(candidates, i);
            if (!constructor) {
                auto* candidateName = static_cast<jstring>(env->CallObjectMethod(candidate, r.methodName));
                const bool named = Utf8(env, candidateName) == member;
                env->DeleteLocalRef(candidateName);
                const jint modifiers = env->CallIntMethod(candidate, r.methodModifiers);
                const bool staticMethod = env->CallStaticBooleanMethod(r.modifier, r.isStatic, modifiers) == JNI_TRUE;
                // A bridge method can have the same parameters as the method it forwards to. Left
                // in, the two would tie and the call would look ambiguous.
                if (!named || staticMethod != isStatic || env->CallBooleanMethod(candidate, r.methodIsBridge)) {
                    // A class can have far more methods than the frame has room for, so rejected
                    // candidates are released during the walk.
                    env->DeleteLocalRef(candidate);
                    continue;
                }
            }
            auto* parameters = static_cast<jobjectArray>(
                env->CallObjectMethod(candidate, constructor ? r.constructorParameters : r.methodParameters));
            int cost = 0;
            // The counts must match exactly. A varargs parameter counts as one array and is not
            // spread out.
            if (env->GetArrayLength(parameters) != static_cast<jsize>(arguments.size())) cost = kNoFit;
            for (size_t k = 0; cost != kNoFit && k < arguments.size(); ++k) {
                auto* parameter = static_cast<jclass>(env->GetObjectArrayElement(parameters, static_cast<jsize>(k)));
                const int fit = Fit(env, r, arguments[k], KindOfName(ClassNameOf(env, r, parameter)), parameter);
                // One parameter that does not fit rules out the candidate. For an int and a text,
                // (long, Object) costs 1 + 1 = 2 and loses to (int, String) at 0.
                cost = fit == kNoFit ? kNoFit : cost + fit;
                env->DeleteLocalRef(parameter);
            }
            env->DeleteLocalRef(parameters);
            if (cost != kNoFit && (!best || cost < bestCost)) {
                if (best) env->DeleteLocalRef(best);
                best = candidate;
                bestCost = cost;
                // A tie found earlier was at a higher cost and no longer matters: costs of 2, 2
                // and 0 end with one clear winner.
                ambiguous = false;
                continue;
            }
            ambiguous = ambiguous || (cost != kNoFit && cost == bestCost);
            env->DeleteLocalRef(candidate);
        }
        // Reports a failure from the walk itself before it can pass for a missing method.
        ThrowIfPending(env);
        if (!best) throw JavaException("java.lang.NoSuchMethodError", "no method " + Signature(name, member, arguments));
        // Only the cost sums are compared, without Java's further rule of the more specific type.
        // Null given to overloads for String and Object costs 1 either way and ends here.
        if (ambiguous)
            throw JavaException("java.lang.NoSuchMethodError", "ambiguous call " + Signature(name, member, arguments));

        Member chosen;
        // Works for constructors too. The id is not a reference and needs no release.
        chosen.id = env->FromReflectedMethod(best);
        auto* parameters = static_cast<jobjectArray>(
            env->CallObjectMethod(best, constructor ? r.constructorParameters : r.methodParameters));
        // The parameter kinds are stored with the id, so later calls with the same key need no
        // reflection to choose or convert.
        for (size_t k = 0; k < arguments.size(); ++k) {
            auto* parameter = static_cast<jclass>(env->GetObjectArrayElement(parameters, static_cast<jsize>(k)));
            chosen.parameters.push_back(KindOfName(ClassNameOf(env, r, parameter)));
            env->DeleteLocalRef(parameter);
        }
        // A constructor keeps Kind::Void; NewObject does not consult the result kind.
        if (!constructor) {
            auto* result = static_cast<jclass>(env->CallObjectMethod(best, r.methodReturn));
            chosen.result = KindOfName(ClassNameOf(env, r, result));
        }
        ThrowIfPending(env);
        // Stored only when all checks have passed, so a failed search leaves no entry behind.
        return members.emplace(std::move(key), std::move(chosen)).first->second;
    }

    // `member` must come from Find for these same arguments, which guarantees one stored kind per
    // argument. Object values are local references, so the call must be made before the caller's
    // LocalFrame closes.
    std::vector<jvalue> Arguments(JNIEnv* env, const Member& member, std::span<const JavaValue> arguments) const {
        const Reflection& r = Reflect(env);
        std::vector<jvalue> values;
        values.reserve(arguments.size());
        for (size_t k = 0; k < arguments.size(); ++k) values.push_back(Convert(env, r, arguments[k], member.parameters[k]));
        return values;
    }

    // Calls `member` on `target` (an object, or the class for static methods) and boxes the result.
    JavaValue Invoke(JNIEnv* env, const Member& member, jobject target, bool isStatic, const jvalue* values) const {
        // The cast holds only for static calls, where `target` is the class; the other calls do
        // not use `type`.
        auto* type = static_cast<jclass>(target);
        JavaValue result = JavaNull{};
        // JNI has a separate function for each return type, and the one called must match the
        // method's declaration.
        switch (member.result) {
            case Kind::Void:
                isStatic ? env->CallStaticVoidMethodA(type, member.id, values) : env->CallVoidMethodA(target, member.id, values);
                break;
            case Kind::Boolean: {
                const jboolean b = isStatic ? env->CallStaticBooleanMethodA(type, member.id, values)
                                            : env->CallBooleanMethodA(target, member.id, values);
                result = b == JNI_TRUE;
                break;
            }
            case Kind::Byte:
                // Bytes keep their sign: Java's (byte) 0xFF arrives as -1.
                result = static_cast<int32_t>(isStatic ? env->CallStaticByteMethodA(type, member.id, values)
                                                       : env->CallByteMethodA(target, member.id, values));
                break;
            case Kind::Char:
                // A char is unsigned, so it arrives as 0 to 65535: "A" becomes 65.
                result = static_cast<int32_t>(isStatic ? env->CallStaticCharMethodA(type, member.id, values)
                                                       : env->CallCharMethodA(target, member.id, values));
                break;
            case Kind::Short:
                result = static_cast<int32_t>(isStatic ? env->CallStaticShortMethodA(type, member.id, values)
                                                       : env->CallShortMethodA(target, member.id, values));
                break;
            case Kind::Int:
                result = static_cast<int32_t>(isStatic ? env->CallStaticIntMethodA(type, member.id, values)
                                                       : env->CallIntMethodA(target, member.id, values));
                break;
            case Kind::Long:
                result = static_cast<int64_t>(isStatic ? env->CallStaticLongMethodA(type, member.id, values)
                                                       : env->CallLongMethodA(target, member.id, values));
                break;
            case Kind::Float:
                result = static_cast<float>(isStatic ? env->CallStaticFloatMethodA(type, member.id, values)
                                                     : env->CallFloatMethodA(target, member.id, values));
                break;
            case Kind::Double:
                result = static_cast<double>(isStatic ? env->CallStaticDoubleMethodA(type, member.id, values)
                                                      : env->CallDoubleMethodA(target, member.id, values));
                break;
            case Kind::Object: {
                jobject object = isStatic ? env->CallStaticObjectMethodA(type, member.id, values)
                                          : env->CallObjectMethodA(target, member.id, values);
                // Checked before FromObject, which makes further JNI calls that are not allowed
                // while an exception is pending.
                ThrowIfPending(env);
                result = FromObject(vm, env, Reflect(env), object);
                break;
            }
        }
        // For primitive results the check can wait until here: after an exception the value is
        // meaningless, and throwing discards it. It also catches a failure while unboxing an
        // object.
        ThrowIfPending(env);
        return result;
    }
};

// Picks the class loader for this host: that of the adopted activity if there is one, else the
// current thread's context loader, with a loader for options.classPath on top when paths are
// given.
JniJavaHost::JniJavaHost(JniJavaHostOptions options) : impl(std::make_unique<Impl>()) {
    impl->vm = FindOrStartMachine();
    JNIEnv* env = impl->Env();
    const LocalFrame frame(env);
    const Reflection& r = Reflect(env);
    jobject loader = nullptr;
    {
        Machine& machine = TheMachine();
        const std::lock_guard lock(machine.mutex);
        // The local reference is taken under the lock, because AdoptActivity may delete the global
        // one from another thread.
        if (machine.activityLoader) loader = env->NewLocalRef(machine.activityLoader);
    }
    if (!loader) {
        jobject thread = env->CallStaticObjectMethod(r.thread, r.currentThread);
        loader = env->CallObjectMethod(thread, r.contextLoader);
        ThrowIfPending(env);
    }
    if (!options.classPath.empty()) {
        jclass urlClass = env->FindClass("java/net/URL");
        ThrowIfPending(env);
        jobjectArray urls = env->NewObjectArray(static_cast<jsize>(options.classPath.size()), urlClass, nullptr);
        for (size_t i = 0; i < options.classPath.size(); ++i) {
            const std::u16string path = Utf16(options.classPath[i].string());
            jstring text = env->NewString(reinterpret_cast<const jchar*>(path.data()), static_cast<jsize>(path.size()));
            jobject file = env->NewObject(r.file, r.newFile, text);
            jobject uri = env->CallObjectMethod(file, r.toUri);
            jobject url = env->CallObjectMethod(uri, r.toUrl);
            ThrowIfPending(env);
            env->SetObjectArrayElement(urls, static_cast<jsize>(i), url);
        }
        // The earlier loader becomes the parent. It is asked first, so a class that both can find
        // comes from the parent, not from the class path.
        loader = env->NewObject(r.urlClassLoader, r.newLoader, urls, loader);
        ThrowIfPending(env);
    }
    // Made global because `loader` is a local reference that ends with the frame.
    impl->loader = loader ? env->NewGlobalRef(loader) : nullptr;
}

JniJavaHost::~JniJavaHost() {
    void* raw = nullptr;
    // Uses GetEnv and not Env, which may attach the thread or throw, and a destructor must not
    // throw. On a detached thread the references are simply left.
    if (impl->vm->GetEnv(&raw, kJniVersion) != JNI_OK) return;
    auto* env = static_cast<JNIEnv*>(raw);
    // Only the host's own references go. Objects already handed out hold their own reference and
    // machine pointer, so they stay usable after the host is gone.
    for (const auto& [name, type] : impl->classes) env->DeleteGlobalRef(type);
    if (impl->loader) env->DeleteGlobalRef(impl->loader);
}

JavaObjectRef JniJavaHost::NewObject(std::string_view className, std::span<const JavaValue> arguments) {
    JNIEnv* env = impl->Env();
    const LocalFrame frame(env);
    jclass type = impl->Class(env, className);
    const Member& constructor = impl->Find(env, className, type, "<init>", false, arguments);
    const std::vector<jvalue> values = impl->Arguments(env, constructor, arguments);
    jobject made = env->NewObjectA(type, constructor.id, values.data());
    // A constructor that threw has made no object, so this must come before the result is wrapped.
    ThrowIfPending(env);
    // Takes its global reference while `frame` is still open; afterwards `made` is no longer
    // valid.
    return std::make_shared<JniObject>(impl->vm, env, made, Dotted(className));
}

JavaValue JniJavaHost::CallMethod(const JavaObjectRef& object, std::string_view method,
                                  std::span<const JavaValue> arguments) {
    if (!object) throw JavaException("java.lang.NullPointerException", "method " + std::string(method) + " called on null");
    const auto* target = dynamic_cast<const JniObject*>(object.get());
    // An object of another host has no Java counterpart to call.
    if (!target) throw JavaException("java.lang.IllegalArgumentException", object->ClassName() + " was not made through JNI");
    JNIEnv* env = impl->Env();
    const LocalFrame frame(env);
    // The object's actual class, so methods it adds to its declared type can be found.
    auto* type = env->GetObjectClass(target->Get());
    const Member& member = impl->Find(env, target->ClassName(), type, method, false, arguments);
    const std::vector<jvalue> values = impl->Arguments(env, member, arguments);
    // The result is boxed before the frame's destructor runs: by value, or as a new global
    // reference.
    return impl->Invoke(env, member, target->Get(), false, values.data());
}

JavaValue JniJavaHost::CallStaticMethod(std::string_view className, std::string_view method,
                                        std::span<const JavaValue> arguments) {
    JNIEnv* env = impl->Env();
    const LocalFrame frame(env);
    jclass type = impl->Class(env, className);
    const Member& member = impl->Find(env, className, type, method, true, arguments);
    const std::vector<jvalue> values = impl->Arguments(env, member, arguments);
    // The class takes the place of the object as the target.
    return impl->Invoke(env, member, type, true, values.data());
}

// Fields are looked up by reflection on each read and not cached. getField sees public fields,
// inherited ones included.
JavaValue JniJavaHost::GetStaticField(std::string_view className, std::string_view field) {
    JNIEnv* env = impl->Env();
    const LocalFrame frame(env);
    const Reflection& r = Reflect(env);
    jclass type = impl->Class(env, className);
    const std::string missing = "no static field " + Dotted(className) + "." + std::string(field);
    const std::u16string units = Utf16(field);
    jstring name = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    jobject reflected = env->CallObjectMethod(type, r.getField, name);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        // Whatever getField threw is reported as the error that compiled Java code would meet when
        // a field is missing.
        throw JavaException("java.lang.NoSuchFieldError", missing);
    }
    const jint modifiers = env->CallIntMethod(reflected, r.fieldModifiers);
    // An id of an instance field must not reach the static getters below, so such a field is
    // refused with a message of its own.
    if (env->CallStaticBooleanMethod(r.modifier, r.isStatic, modifiers) != JNI_TRUE)
        throw JavaException("java.lang.NoSuchFieldError", missing + " (it belongs to each object)");
    auto* fieldType = static_cast<jclass>(env->CallObjectMethod(reflected, r.fieldType));
    ThrowIfPending(env);
    jfieldID id = env->FromReflectedField(reflected);
    JavaValue result = JavaNull{};
    switch (KindOfName(ClassNameOf(env, r, fieldType))) {
        case Kind::Boolean: result = env->GetStaticBooleanField(type, id) == JNI_TRUE; break;
        case Kind::Byte: result = static_cast<int32_t>(env->GetStaticByteField(type, id)); break;
        case Kind::Char: result = static_cast<int32_t>(env->GetStaticCharField(type, id)); break;
        case Kind::Short: result = static_cast<int32_t>(env->GetStaticShortField(type, id)); break;
        case Kind::Int: result = static_cast<int32_t>(env->GetStaticIntField(type, id)); break;
        case Kind::Long: result = static_cast<int64_t>(env->GetStaticLongField(type, id)); break;
        case Kind::Float: result = static_cast<float>(env->GetStaticFloatField(type, id)); break;
        case Kind::Double: result = static_cast<double>(env->GetStaticDoubleField(type, id)); break;
        // No field has this type; the case only completes the switch.
        case Kind::Void: break;
        case Kind::Object: result = FromObject(impl->vm, env, r, env->GetStaticObjectField(type, id)); break;
    }
    ThrowIfPending(env);
    return result;
}

bool JniJavaHost::Built() { return true; }

void JniJavaHost::AdoptVirtualMachine(void* javaVm) {
    Machine& machine = TheMachine();
    const std::lock_guard lock(machine.mutex);
    // The first machine stays: a later call is ignored, also when FindOrStartMachine has already
    // found or started one.
    if (!machine.vm) machine.vm = static_cast<JavaVM*>(javaVm);
}

// Keeps the activity's class loader and not the activity, which Java can therefore still collect.
// Null forgets the loader. Hosts already constructed hold their own reference and are not
// affected.
void JniJavaHost::AdoptActivity(void* activity) {
    Machine& machine = TheMachine();
    const std::lock_guard lock(machine.mutex);
    if (!machine.vm) NoMachine("an activity was handed over before its machine");
    // Env takes no lock, so it may be called while the mutex is held.
    JNIEnv* env = Env(machine.vm);
    if (machine.activityLoader) env->DeleteGlobalRef(machine.activityLoader);
    // Cleared before the new loader is looked up, so a failure below leaves no pointer to the
    // deleted reference.
    machine.activityLoader = nullptr;
    if (!activity) return;
    const LocalFrame frame(env);
    const Reflection& r = Reflect(env);
    jobject type = env->CallObjectMethod(static_cast<jobject>(activity), r.getClass);
    jobject loader = env->CallObjectMethod(type, r.classLoader);
    ThrowIfPending(env);
    // Classes of the bootstrap loader report null. The field then stays empty and a new host falls
    // back to the context loader.
    if (loader) machine.activityLoader = env->NewGlobalRef(loader);
}

// The returned reference is borrowed: it is valid only while a JavaObjectRef to the object
// remains, and the caller must not delete it. An empty reference or an object of another host
// gives nullptr.
void* JniJavaHost::Reference(const JavaObjectRef& object) {
    const auto* made = dynamic_cast<const JniObject*>(object.get());
    return made ? made->Get() : nullptr;
}

void JniJavaHost::SetVirtualMachineOptions(std::vector<std::string> options) {
    Machine& machine = TheMachine();
    const std::lock_guard lock(machine.mutex);
    // Replaces the default options and does not add to them. They are read when FindOrStartMachine
    // creates a machine, so a call after that changes nothing.
    machine.options = std::move(options);
}

#endif

}  // namespace Engine
