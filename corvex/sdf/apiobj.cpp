#include "corvex/obj.h"
#include "sdf/encoder.h"
#include "sdf/inspect.h"
#include "sdf/objset.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

using Type = Obj::Type;

const Obj& Expect(const Obj& obj, Type type) {
  constexpr const char* kNames[] = {"null",     "a boolean",    "a number", "a name",
                                    "a string", "a dictionary", "an array", "a stream"};
  Require(obj.type() == type, "The object is ", kNames[static_cast<int>(obj.type())], ", not ",
          kNames[static_cast<int>(type)]);
  return obj;
}

// With its data up to date, which for a font's program it may not be.
const Obj& Stream(const Obj& obj) {
  obj.document().Settle();
  return Expect(obj, Type::kStream);
}

template <Type kType>
bool Is(const Obj& obj) {
  return obj.type() == kType;
}

bool IsContainer(const Obj& obj) {
  return obj.HasKeys() || obj.IsArray();
}

template <Type kType, class Given, class Stored = Given>
void Set(Obj& obj, Given value) {
  Expect(obj, kType);
  obj.Assign(Stored(value));
}

}  // namespace

VLM_Exception VLM_ObjGetType(VLM_Obj o, int32_t* result) {
  return Serve(result, &Obj::type, o);
}

VLM_Exception VLM_ObjGetDoc(VLM_Obj o, VLM_SDFDoc* result) {
  return Serve(
      result, [](const Obj& obj) { return ObjSet::Holds(obj) ? nullptr : &obj.document(); }, o);
}

VLM_Exception VLM_ObjWrite(VLM_Obj o, VLM_FilterWriter stream) {
  return Serve([](const Obj& obj, FilterOutput output) { output.Write(ToSyntax(obj)); }, o, stream);
}

VLM_Exception VLM_ObjIsEqual(VLM_Obj o, VLM_Obj to, VLM_Bool* result) {
  return Serve(result, &Obj::operator==, o, to);
}

VLM_Exception VLM_ObjIsNull(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kNull>, o);
}

VLM_Exception VLM_ObjIsBool(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kBool>, o);
}

VLM_Exception VLM_ObjIsNumber(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kNumber>, o);
}

VLM_Exception VLM_ObjIsName(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kName>, o);
}

VLM_Exception VLM_ObjIsString(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kString>, o);
}

VLM_Exception VLM_ObjIsDict(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kDict>, o);
}

VLM_Exception VLM_ObjIsArray(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kArray>, o);
}

VLM_Exception VLM_ObjIsStream(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, Is<Type::kStream>, o);
}

VLM_Exception VLM_ObjIsContainer(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, &IsContainer, o);
}

VLM_Exception VLM_ObjGetBool(VLM_Obj o, VLM_Bool* result) {
  return Serve(
      result, [](const Obj& obj) { return Expect(obj, Type::kBool).AsBool(); }, o);
}

VLM_Exception VLM_ObjSetBool(VLM_Obj o, VLM_Bool b) {
  return Serve(Set<Type::kBool, bool>, o, b);
}

VLM_Exception VLM_ObjGetNumber(VLM_Obj o, double* result) {
  return Serve(
      result, [](const Obj& obj) { return Expect(obj, Type::kNumber).AsNumber(); }, o);
}

VLM_Exception VLM_ObjSetNumber(VLM_Obj o, double n) {
  return Serve(Set<Type::kNumber, double>, o, n);
}

VLM_Exception VLM_ObjGetName(VLM_Obj o, const char** result) {
  return Serve(
      result, [](const Obj& obj) { return Expect(obj, Type::kName).AsName(); }, o);
}

VLM_Exception VLM_ObjSetName(VLM_Obj o, const char* name) {
  return Serve(Set<Type::kName, std::string_view, Name>, o, name);
}

VLM_Exception VLM_ObjSetString(VLM_Obj o, VLM_ByteString value) {
  return Serve(Set<Type::kString, ByteView, String>, o, value);
}

VLM_Exception VLM_ObjSetUString(VLM_Obj o, VLM_UString value) {
  return Serve(Set<Type::kString, std::string_view, Text>, o, value);
}

VLM_Exception VLM_ObjGetAsPDFText(VLM_Obj o, VLM_UString* result) {
  return Serve(
      result,
      [](const Obj& obj) {
        return (obj.IsName() || obj.IsStream() ? obj : Expect(obj, Type::kString)).AsText();
      },
      o);
}

VLM_Exception VLM_ObjIsIndirect(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, &Obj::IsIndirect, o);
}

VLM_Exception VLM_ObjGetObjNum(VLM_Obj o, uint32_t* result) {
  return Serve(result, &Obj::number, o);
}

VLM_Exception VLM_ObjGetGenNum(VLM_Obj o, uint16_t* result) {
  return Serve(result, &Obj::generation, o);
}

VLM_Exception VLM_ObjGetOffset(VLM_Obj o, size_t* result) {
  return Serve(result, &FileOffset, o);
}

VLM_Exception VLM_ObjIsFree(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, &IsFree, o);
}

VLM_Exception VLM_ObjIsLoaded(VLM_Obj o, VLM_Bool* result) {
  return Serve(result, &IsLoaded, o);
}

VLM_Exception VLM_ObjSetMark(VLM_Obj o, VLM_Bool mark) {
  return Serve([](const Obj& obj, bool marked) { obj.document().Attached<Marks>().Set(obj, marked); }, o,
               mark);
}

VLM_Exception VLM_ObjIsMarked(VLM_Obj o, VLM_Bool* result) {
  return Serve(
      result, [](const Obj& obj) { return obj.document().Attached<Marks>().IsMarked(obj); }, o);
}

VLM_Exception VLM_ObjGetRawStreamLength(VLM_Obj o, size_t* result) {
  return Serve(
      result, [](const Obj& obj) { return StoredStreamData(Stream(obj)).size(); }, o);
}

VLM_Exception VLM_ObjGetRawStream(VLM_Obj o, VLM_Bool decrypt, VLM_Filter* result) {
  return Serve(
      result,
      [](const Obj& obj, bool plain) {
        return Filter::FromBytes(plain ? Stream(obj).RawStreamData() : StoredStreamData(Stream(obj)),
                                 "RawStream");
      },
      o, decrypt);
}

VLM_Exception VLM_ObjGetDecodedStream(VLM_Obj o, VLM_Filter* result) {
  return Serve(
      result, [](const Obj& obj) { return Filter::FromBytes(Stream(obj).StreamData(), "DecodedStream"); }, o);
}

VLM_Exception VLM_ObjSetStreamData(VLM_Obj obj, VLM_Bytes data_buf) {
  return VLM_ObjSetStreamDataWithFilter(obj, data_buf, nullptr);
}

VLM_Exception VLM_ObjSetStreamDataWithFilter(VLM_Obj obj, VLM_Bytes data_buf, VLM_Filter filter_chain) {
  return Serve([](const Obj& stream, ByteView data,
                  const FilterChain& chain) { chain.Store(Expect(stream, Type::kStream), data); },
               obj, data_buf, filter_chain);
}
