// Dates.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_DateInit(uint16_t year, int8_t month, int8_t day, int8_t hour, int8_t minute, int8_t second,
                           VLM_Date* result);
VLM_Exception VLM_DateIsValid(const VLM_Date* date, VLM_Bool* result);
// Attaching reads the string. Updating writes it, or for null the attached one; false if there is neither.
VLM_Exception VLM_DateAttach(VLM_Date* date, VLM_Obj d);
VLM_Exception VLM_DateUpdate(VLM_Date* date, VLM_Obj d, VLM_Bool* result);
// In UTC.
VLM_Exception VLM_DateSetCurrentTime(VLM_Date* date);

VLM_END_DECLS
