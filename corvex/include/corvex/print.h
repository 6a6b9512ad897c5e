// Printing, and the virtual printer that conversions use on other systems.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

// Writes a PDF file if `output_file_name` is not empty, and prints otherwise. No `pages` are all pages, and
// `printer_mode` is a dictionary or null.
VLM_Exception VLM_PrintStartPrintJob(VLM_PDFDoc doc, VLM_UString printer_name, VLM_UString job_name,
                                     VLM_UString output_file_name, VLM_PageSet pages, VLM_Obj printer_mode,
                                     const VLM_Bool* cancel);

// There is no such printer here and no conversion needs one, so its name and mode are only kept.
VLM_Exception VLM_ConvertRequiresPrinter(VLM_UString in_filename, VLM_Bool* result);
VLM_Exception VLM_ConvertPrinterInstall(VLM_UString in_printerName);
VLM_Exception VLM_ConvertPrinterUninstall(void);
VLM_Exception VLM_ConvertPrinterIsInstalled(VLM_UString in_printerName, VLM_Bool* result);
VLM_Exception VLM_ConvertPrinterGetPrinterName(VLM_UString* result);
VLM_Exception VLM_ConvertPrinterSetPrinterName(VLM_UString in_printerName);
VLM_Exception VLM_ConvertPrinterGetMode(int32_t* result);
VLM_Exception VLM_ConvertPrinterSetMode(int32_t print_mode);

VLM_END_DECLS
