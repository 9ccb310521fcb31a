#include "DesignDocument.h"

#include <filesystem>

#include "InputFile.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

// Placed right of the Object Inspector and below the main window, as they stand at first.
const char kNewForm[] =
    "object Form1: TForm1\n"
    "  Left = 272\n"
    "  Top = 136\n"
    "  Width = 480\n"
    "  Height = 360\n"
    "  Caption = 'Form1'\n"
    "  Color = clBtnFace\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  OldCreateOrder = False\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "end\n";

}  // namespace

DesignDocument::DesignDocument(FormDesigner::Report report) : FDesigner(nullptr, std::move(report)) {}

DesignDocument::~DesignDocument() {
  if (FForm) FForm->SetDesigner(nullptr);
  Free(FForm);
}

void DesignDocument::New() { Load(std::vector<uint8_t>(kNewForm, kNewForm + sizeof kNewForm - 1), ""); }

void DesignDocument::Open(const std::string& fileName) { Load(vogtool::ReadInputFile(fileName), fileName); }

void DesignDocument::Load(const std::vector<uint8_t>& bytes, const std::string& fileName) {
  auto session = std::make_unique<vogform::FormSession>(false);
  TComponent* root = session->LoadBytes(bytes, true);
  if (!dynamic_cast<TCustomForm*>(root)) {
    std::string what = root->ClassName();
    root->Free();
    throw EInvalidOperation("The root of the file is a " + what + ", not a form");
  }
  Replace(std::move(session), root, fileName);
}

void DesignDocument::Replace(std::unique_ptr<vogform::FormSession> session, TComponent* root,
                             const std::string& fileName) {
  TCustomForm* old = FForm;
  std::unique_ptr<vogform::FormSession> oldSession = std::move(FSession);
  FForm = static_cast<TCustomForm*>(root);
  FSession = std::move(session);
  FFileName = fileName;
  FFormVisible = FForm->Visible();
  FDesigner.SetRoot(FForm);
  FForm->SetDesigner(&FDesigner);
  if (OnRootChanged) OnRootChanged();
  if (old) old->SetDesigner(nullptr);
  Free(old);
  if (OnStateChanged) OnStateChanged();
}

std::string DesignDocument::Text() const {
  TFormObject tree = FSession->Describe(FForm);
  // The designer shows the form it designs; the file keeps the form's own Visible.
  if (!FFormVisible)
    std::erase_if(tree.Properties, [](const TFormProperty& p) { return SameText(p.Name, "Visible"); });
  return WriteFormText(tree);
}

void DesignDocument::SaveAs(const std::string& fileName) {
  if (FSession->Skipped() && std::filesystem::path(fileName) == std::filesystem::path(FFileName))
    throw EFCreateError(Format("%s was not read completely (%d properties skipped); save the form under another "
                               "name, so that the file keeps them",
                               fileName.c_str(), FSession->Skipped()));
  const std::string text = Text();
  WriteFileBytes(fileName, std::vector<uint8_t>(text.begin(), text.end()));
  FFileName = fileName;
  FSession->ClearSkipped();  // the new file holds what the form holds
  FDesigner.SetModified(false);
  if (OnStateChanged) OnStateChanged();
}

std::string DesignDocument::Title() const {
  std::string file = FFileName.empty() ? "Untitled" : std::filesystem::path(FFileName).filename().string();
  return (FForm ? FForm->Name() : std::string()) + " - " + file + (IsModified() ? " *" : "");
}

}  // namespace vogdesigner
