#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "vcl/SysUtils.h"

namespace vogfuzz {

using vcl::TFormObject;
using vcl::TFormProperty;
using vcl::TFormValue;

void Fail(const std::string& what) {
  std::fprintf(stderr, "\n==fuzz== %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

namespace {

bool SameProperties(const std::vector<TFormProperty>& a, const std::vector<TFormProperty>& b,
                    const std::string& path, std::string& where);

// Only the fields that the value's kind uses take part.
bool SameValue(const TFormValue& a, const TFormValue& b, const std::string& path, std::string& where) {
  auto differ = [&](const char* what) {
    where = path + ": " + what + " differ";
    return false;
  };
  if (a.kind != b.kind) return differ("kinds");
  using Kind = TFormValue::Kind;
  switch (a.kind) {
    case Kind::Integer:
    case Kind::Currency: return a.Int == b.Int || differ("integers");
    case Kind::Float:
      if (a.FloatSuffix != b.FloatSuffix) return differ("float suffixes");
      // Bit for bit: -0 is not 0.
      return std::memcmp(&a.Float, &b.Float, sizeof a.Float) == 0 || differ("floats");
    case Kind::Ident:
    case Kind::String: return a.Text() == b.Text() || differ("texts");
    case Kind::True:
    case Kind::False:
    case Kind::Nil:
    case Kind::Null: return true;
    case Kind::Set: return a.Names() == b.Names() || differ("sets");
    case Kind::Binary: return a.Bytes() == b.Bytes() || differ("binary data");
    case Kind::List:
      if (a.Items().size() != b.Items().size()) return differ("list lengths");
      for (size_t i = 0; i < a.Items().size(); ++i)
        if (!SameValue(a.Items()[i], b.Items()[i], path + "[" + std::to_string(i) + "]", where)) return false;
      return true;
    case Kind::Collection:
      if (a.CollectionItems().size() != b.CollectionItems().size()) return differ("collection lengths");
      for (size_t i = 0; i < a.CollectionItems().size(); ++i)
        if (!SameProperties(a.CollectionItems()[i].Properties, b.CollectionItems()[i].Properties,
                            path + "<" + std::to_string(i) + ">", where))
          return false;
      return true;
  }
  return differ("unknown kinds");
}

bool SameProperties(const std::vector<TFormProperty>& a, const std::vector<TFormProperty>& b,
                    const std::string& path, std::string& where) {
  if (a.size() != b.size()) {
    where = path + ": property counts differ (" + std::to_string(a.size()) + ", " + std::to_string(b.size()) + ")";
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Name != b[i].Name) {
      where = path + ": property names differ ('" + a[i].Name + "', '" + b[i].Name + "')";
      return false;
    }
    if (!SameValue(a[i].Value, b[i].Value, path + "." + a[i].Name, where)) return false;
  }
  return true;
}

bool SameObject(const TFormObject& a, const TFormObject& b, const std::string& parent, std::string& where) {
  const std::string path = parent.empty() ? a.Name : parent + "." + a.Name;
  if (a.kind != b.kind || a.Name != b.Name || a.ClassName != b.ClassName || a.ChildPos != b.ChildPos) {
    where = path + ": headers differ (" + a.Name + ": " + a.ClassName + ", " + b.Name + ": " + b.ClassName + ")";
    return false;
  }
  if (!SameProperties(a.Properties, b.Properties, path, where)) return false;
  if (a.Children.size() != b.Children.size()) {
    where = path + ": child counts differ";
    return false;
  }
  for (size_t i = 0; i < a.Children.size(); ++i)
    if (!SameObject(a.Children[i], b.Children[i], path, where)) return false;
  return true;
}

std::string TextOrError(const TFormObject& form) {
  try {
    return vcl::WriteFormText(form);
  } catch (const std::exception& e) {
    return std::string("(cannot be written: ") + e.what() + ")\n";
  }
}

// A stream buffer that takes everything and keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

bool SameForm(const TFormObject& a, const TFormObject& b, std::string& where) {
  return SameObject(a, b, std::string(), where);
}

void RequireSameForm(const TFormObject& expected, const TFormObject& actual, const std::string& what) {
  std::string where;
  if (SameForm(expected, actual, where)) return;
  Fail(what + ": " + where + "\n--- expected\n" + TextOrError(expected) + "--- actual\n" + TextOrError(actual));
}

MemoryFile::MemoryFile() {
  FFd = memfd_create("fuzz-input", 0);
  if (FFd < 0) Fail(std::string("memfd_create: ") + std::strerror(errno));
  FPath = "/proc/self/fd/" + std::to_string(FFd);
}

MemoryFile::~MemoryFile() { close(FFd); }

const std::string& MemoryFile::Hold(const uint8_t* data, size_t size) {
  if (ftruncate(FFd, 0) != 0) Fail(std::string("ftruncate: ") + std::strerror(errno));
  size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(FFd, data + done, size - done, off_t(done));
    if (n <= 0) Fail(std::string("pwrite: ") + std::strerror(errno));
    done += size_t(n);
  }
  return FPath;
}

const std::string& MemoryFile::Hold(const std::string& text) {
  return Hold(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void StartTarget() {
  setenv("VOG_BACKEND", "headless", 1);
  static NullBuffer quiet;
  std::cerr.rdbuf(&quiet);
  std::clog.rdbuf(&quiet);
}

}  // namespace vogfuzz
