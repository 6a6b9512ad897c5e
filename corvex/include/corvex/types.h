// The types that every area of the flat interface shares, and its calling contract:
//  - A function returns an error handle, null on success, and gives its results through its last parameters.
//  - Arguments stay the caller's and need to live only for the call.
//  - A `const char*` result is the library's and lasts until the thread's next call that has one.
//  - A VLM_UString result, and the `owner` of a list result, are the caller's to destroy.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VLM_BEGIN_DECLS \
  extern "C" {          \
  _Pragma("GCC visibility push(default)")
#define VLM_END_DECLS           \
  _Pragma("GCC visibility pop") \
  }
#else
#define VLM_BEGIN_DECLS
#define VLM_END_DECLS
#endif

// A handle carries an id from the library's table. It is never an address and is never dereferenced.
#define VLM_DECLARE_HANDLE(name) \
  typedef struct name##_ {       \
    char vlm_opaque;             \
  } * name

// `count` items in a row. In an argument `owner` is null; in a result it keeps the items alive.
#define VLM_DECLARE_LIST(name, type) \
  typedef struct name {              \
    type const* items;               \
    size_t count;                    \
    VLM_Vector owner;                \
  } name

typedef bool VLM_Bool;

// These three never reach a client, so they need no table.
typedef const struct VLM_Exception_* VLM_Exception;  // Lasts until the thread's next failure.
typedef struct VLM_UString_* VLM_UString;
typedef struct VLM_Vector_* VLM_Vector;

// Handles that several areas pass to each other. An area declares those that only it uses.
VLM_DECLARE_HANDLE(VLM_Action);
VLM_DECLARE_HANDLE(VLM_Annot);  // Of every type, widgets included.
VLM_DECLARE_HANDLE(VLM_ColorSpace);
VLM_DECLARE_HANDLE(VLM_Destination);
VLM_DECLARE_HANDLE(VLM_DictIterator);
VLM_DECLARE_HANDLE(VLM_Element);
VLM_DECLARE_HANDLE(VLM_FDFDoc);
VLM_DECLARE_HANDLE(VLM_FileSpec);
VLM_DECLARE_HANDLE(VLM_Filter);
VLM_DECLARE_HANDLE(VLM_FilterReader);
VLM_DECLARE_HANDLE(VLM_Font);
VLM_DECLARE_HANDLE(VLM_Highlights);
VLM_DECLARE_HANDLE(VLM_Image);
VLM_DECLARE_HANDLE(VLM_Iterator);
VLM_DECLARE_HANDLE(VLM_Obj);
VLM_DECLARE_HANDLE(VLM_OCGContext);
VLM_DECLARE_HANDLE(VLM_Page);
VLM_DECLARE_HANDLE(VLM_PageSet);
VLM_DECLARE_HANDLE(VLM_PDFDoc);
typedef VLM_PDFDoc VLM_SDFDoc;

VLM_DECLARE_LIST(VLM_Bytes, uint8_t);
VLM_DECLARE_LIST(VLM_IntList, int32_t);
VLM_DECLARE_LIST(VLM_NumberList, double);
VLM_DECLARE_LIST(VLM_ObjList, VLM_Obj);
VLM_DECLARE_LIST(VLM_PageList, VLM_Page);
VLM_DECLARE_LIST(VLM_TextList, const char*);

typedef struct VLM_ByteString {
  const char* data;
  uint32_t size;
} VLM_ByteString;

// Options as JSON; the empty text means the defaults.
typedef struct VLM_OptionsText {
  const char* text;
  uint32_t reserved;  // Always 0.
} VLM_OptionsText;

typedef struct VLM_Point {
  double x, y;
} VLM_Point;

typedef struct VLM_QuadPoint {
  double p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y;
} VLM_QuadPoint;

typedef struct VLM_Rect {
  double x1, y1, x2, y2;
  VLM_Obj mp_rect;
} VLM_Rect;

typedef struct VLM_Matrix2D {
  double m_a, m_b, m_c, m_d, m_h, m_v;
} VLM_Matrix2D;

typedef struct VLM_Date {
  uint16_t year;
  int8_t month, day, hour, minute, second;
  int8_t UT;  // '+', '-', 'Z', or 0 for an unknown zone.
  int8_t UT_hour, UT_minutes;
  VLM_Obj mp_obj;
} VLM_Date;

enum { VLM_MAX_COLORANTS = 32 };  // The limit of ISO 32000-1, annex C.

typedef struct VLM_ColorPt {
  int32_t count;
  double components[VLM_MAX_COLORANTS];
} VLM_ColorPt;

typedef struct VLM_Field {
  VLM_Obj leaf_node, builder;
} VLM_Field;

typedef struct VLM_FDFField {
  VLM_Obj mp_leaf_node, mp_root_array;
} VLM_FDFField;

typedef struct VLM_DigitalSignatureField {
  VLM_Obj mp_field_dict_obj;
} VLM_DigitalSignatureField;

typedef struct VLM_SElement {
  VLM_Obj obj, k;
} VLM_SElement;

typedef struct VLM_CharData {
  uint32_t char_code;
  double x, y;
  VLM_Bytes char_data;
  int32_t bytes;
} VLM_CharData;
