#include "sdf/linearize.h"

#include <pthread.h>

#include <future>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include "base/error.h"

namespace corvex {
namespace {

constexpr size_t kBaseStack = 16 << 20, kStackPerObject = 4 << 10;

void RunWithStack(size_t stack_size, std::packaged_task<void()> task) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, stack_size);
  const auto run = [](void* data) -> void* {
    (*static_cast<std::packaged_task<void()>*>(data))();
    return nullptr;
  };
  pthread_t thread;
  const int failure = pthread_create(&thread, &attributes, run, &task);
  pthread_attr_destroy(&attributes);
  Require(!failure, "there is not enough memory");
  pthread_join(thread, nullptr);
  task.get_future().get();
}

// To encrypt again, qpdf needs the user's password up to revision 4, and after that only the key.
void Open(QPDF& pdf, ByteView file, const Encryption* encryption) {
  Bytes password;
  if (encryption && encryption->scheme().revision >= 5) {
    pdf.setPasswordIsHexKey(true);
    password = QUtil::hex_encode(encryption->cipher().key);
  } else if (encryption) {
    password = encryption->user_password().value_or("");
    Require(password.find('\0') == password.npos, "its password has a zero byte");
  }
  pdf.setSuppressWarnings(true);
  pdf.processMemoryFile("the document", file.data(), file.size(), password.c_str());
}

void Rewrite(QPDF& pdf, Bytes& result, std::vector<FileNumber>& numbers) {
  Pl_String output("linearized", nullptr, result);
  QPDFWriter writer(pdf);
  writer.setOutputPipeline(&output);
  writer.setLinearization(true);
  writer.setStreamDataMode(qpdf_s_preserve);
  writer.setNewlineBeforeEndstream(true);
  writer.write();
  for (FileNumber& name : numbers) {
    if (name.number) name = {writer.getRenumberedObjGen(QPDFObjGen(name.number, name.generation)).getObj()};
  }
}

}  // namespace

Bytes Linearize(ByteView file, const Encryption* encryption, std::vector<FileNumber>& numbers) {
  Bytes result;
  try {
    // qpdf follows references by recursion, and a chain of them may be as long as there are objects.
    RunWithStack(kBaseStack + numbers.size() * kStackPerObject, std::packaged_task<void()>([&] {
                   QPDF pdf;
                   Open(pdf, file, encryption);
                   Rewrite(pdf, result, numbers);
                 }));
  } catch (const std::exception& error) {
    Fail("The document cannot be linearized: ", error.what());
  }
  return result;
}

}  // namespace corvex
