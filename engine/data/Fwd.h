// Forward declarations of the scene-data types, for headers that only pass them around.
#pragma once

namespace engine {
class Registry;
class ReadContext;
class WriteContext;
class CopyContext;
class Resources;
class SceneLoader;
struct FieldInfo;
struct MethodInfo;
struct ComponentInfo;
struct RecordInfo;
struct AssetInfo;
struct EnumInfo;
struct Callback;
struct CallbackList;
struct PrefabRef;
template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
template <class T>
class AssetBuilder;
template <class F, class Enable = void>
struct FieldTraits;
}  // namespace engine
