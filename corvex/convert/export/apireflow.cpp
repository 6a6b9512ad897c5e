/*
 * Offers page-to-HTML reflow as a set of plain functions around the Reflow class. Two of them
 * convert a page in one call through a temporary Reflow. The others work on a handle: create it,
 * change its settings one at a time, read the HTML, then destroy it. Each body goes through Serve
 * or ServeDestroy. Settings arrive after construction, so they can only affect HTML that is
 * requested later.
 */
#include "base/setters.h"
#include "convert/export/reflow.h"
#include "convert/export/reflowannots.h"
#include "corvex/reflow.h"
#include "sdf/serve.h"

using namespace corvex;

// The Reflow lives only inside the lambda, so no setter can reach it and the HTML has the default
// settings. Other settings need a handle from VLM_ConvertCreateReflow.
VLM_Exception VLM_ConvertPageToHtml(VLM_Page page, VLM_UString* result) {
  return Serve(
      result, [](const Page& whole) { return Reflow(whole, "").Html(); }, page);
}

VLM_Exception VLM_ConvertPageToHtmlZoned(VLM_Page page, VLM_UString json_zones, VLM_UString* result) {
  return Serve(
      result, [](const Page& whole, std::string_view zones) { return Reflow(whole, zones).Html(); }, page,
      json_zones);
}

// Yields the Reflow itself instead of its HTML. The zones are given here once, and none of the
// setters below replaces them.
VLM_Exception VLM_ConvertCreateReflow(VLM_Page page, VLM_UString json_zones, VLM_Reflow* result) {
  return Serve(
      result, [](const Page& whole, std::string_view zones) { return Reflow(whole, zones); }, page,
      json_zones);
}

VLM_Exception VLM_ReflowDestroy(VLM_Reflow self) {
  return ServeDestroy<Reflow>(self);
}

VLM_Exception VLM_ReflowGetHtml(VLM_Reflow self, VLM_UString* result) {
  return Serve(result, &Reflow::Html, self);
}

// Works on the page behind the reflow: the helper receives reflow.page and a name, so the settings
// of the handle have no part in the answer.
VLM_Exception VLM_ReflowGetAnnot(VLM_Reflow self, VLM_UString id, VLM_UString* result) {
  return Serve(
      result, [](const Reflow& reflow, std::string_view name) { return GetReflowAnnot(reflow.page, name); },
      self, id);
}

VLM_Exception VLM_ReflowSetAnnot(VLM_Reflow self, VLM_UString json, VLM_UString* result) {
  return Serve(
      result, [](const Reflow& reflow, std::string_view text) { return SetReflowAnnot(reflow.page, text); },
      self, json);
}

// Assign takes the member as a template argument, so the setters differ only in the field they
// name.
VLM_Exception VLM_ReflowSetIncludeImages(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::include_images>, self, value);
}

VLM_Exception VLM_ReflowSetHTMLOutputTextMarkup(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::include_markup>, self, value);
}

VLM_Exception VLM_ReflowSetIncludeBBoxForRecognizedZones(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::include_boxes>, self, value);
}

VLM_Exception VLM_ReflowSetHideBackgroundImages(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::hide_background_images>, self, value);
}

VLM_Exception VLM_ReflowSetHideImagesUnderText(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::hide_images_under_text>, self, value);
}

VLM_Exception VLM_ReflowSetHideImagesUnderInvisibleText(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::hide_images_under_invisible_text>, self, value);
}

VLM_Exception VLM_ReflowSetDoNotReflowTextOverImages(VLM_Reflow self, VLM_Bool value) {
  return Serve(Assign<&Reflow::keep_text_on_images>, self, value);
}

VLM_Exception VLM_ReflowSetMessageWhenNoReflowContent(VLM_Reflow self, VLM_UString content) {
  return Serve(Assign<&Reflow::message_when_empty>, self, content);
}

VLM_Exception VLM_ReflowSetMessageWhenReflowFailed(VLM_Reflow self, VLM_UString content) {
  return Serve(Assign<&Reflow::message_when_failed>, self, content);
}

VLM_Exception VLM_ReflowSetFontOverrideName(VLM_Reflow self, VLM_UString font_family) {
  return Serve(Assign<&Reflow::font_family>, self, font_family);
}

VLM_Exception VLM_ReflowSetCustomStyles(VLM_Reflow self, VLM_UString styles) {
  return Serve(Assign<&Reflow::custom_styles>, self, styles);
}
