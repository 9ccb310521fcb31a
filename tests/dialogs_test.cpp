// Message dialogs answered by keys and clicks, their layout and pictures; the file dialogs'
// filters, masks, listing and the options that accept, extend or refuse a name; the file
// dialogs' window driven by keys and clicks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/DesktopFixture.h"
#include "raster/PngCodec.h"
#include "support/PixelAssert.h"
#include "vcl/Clipbrd.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

using B = TMsgDlgBtn;

class MessageDialogTest : public vcl::test::DesktopTest {
 protected:
  void TearDown() override {
    Application->OnModalBegin = nullptr;
    DesktopTest::TearDown();
  }
  // Runs MessageDlg with `act` done to the form once its loop runs.
  int32_t Run(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
              const std::function<void(TMessageForm&)>& act) {
    Application->OnModalBegin = [&](TObject* sender) {
      if (auto* form = dynamic_cast<TMessageForm*>(sender)) act(*form);
    };
    return MessageDlg(text, type, buttons, 0);
  }
};

TEST_F(MessageDialogTest, EnterEscAndClicksGiveTheButtonsResults) {
  struct Case {
    TMsgDlgButtons Buttons;
    const char* Input;  // "Enter", "Esc", "Tab Enter" or the name of a button to click
    int32_t Result;
  };
  const Case cases[] = {
      {{B::mbOK}, "Enter", mrOk},
      {{B::mbOK}, "Esc", mrOk},
      {mbOKCancel, "Enter", mrOk},
      {mbOKCancel, "Esc", mrCancel},
      {mbOKCancel, "Tab Enter", mrCancel},  // Return goes to the focused button
      {{B::mbYes, B::mbNo}, "Enter", mrYes},
      {{B::mbYes, B::mbNo}, "Esc", mrNo},
      {mbYesNoCancel, "Esc", mrCancel},
      {mbYesNoCancel, "No", mrNo},
      {mbAbortRetryIgnore, "Enter", mrRetry},
      {mbAbortRetryIgnore, "Abort", mrAbort},
      {mbAbortRetryIgnore, "Ignore", mrIgnore},
      {mbYesAllNoAllCancel, "YesToAll", mrYesToAll},
      {mbYesAllNoAllCancel, "NoToAll", mrNoToAll},
      {{B::mbAll, B::mbCancel}, "All", mrAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Input);
    const int32_t result = Run("Go on?", TMsgDlgType::mtConfirmation, c.Buttons, [&](TMessageForm& form) {
      const std::string input = c.Input;
      if (input == "Enter") Desktop->KeyDown(VK_RETURN);
      else if (input == "Esc") Desktop->KeyDown(VK_ESCAPE);
      else if (input == "Tab Enter") Desktop->KeyDown(VK_TAB), Desktop->KeyDown(VK_RETURN);
      else Desktop->Click(At(dynamic_cast<TControl*>(form.FindComponent(input)), 10, 10));
    });
    EXPECT_EQ(result, c.Result);
  }
}

TEST_F(MessageDialogTest, CaptionsButtonsAndLayoutFollowTheKindAndTheText) {
  Application->SetTitle("Demo");
  const std::pair<TMsgDlgType, const char*> kinds[] = {{TMsgDlgType::mtWarning, "Warning"},
                                                       {TMsgDlgType::mtError, "Error"},
                                                       {TMsgDlgType::mtInformation, "Information"},
                                                       {TMsgDlgType::mtConfirmation, "Confirm"},
                                                       {TMsgDlgType::mtCustom, "Demo"}};
  for (const auto& [type, caption] : kinds) {
    TMessageForm* form = CreateMessageDialog("Short", type, mbYesNoCancel);
    EXPECT_EQ(form->Caption(), caption);
    EXPECT_EQ(form->Image() != nullptr, type != TMsgDlgType::mtCustom);
    // Buttons in the set's order, centred under the text, with their captions.
    TButton* yes = form->Button(B::mbYes);
    TButton* cancel = form->Button(B::mbCancel);
    EXPECT_EQ(yes->Caption(), "&Yes");
    EXPECT_EQ(form->Button(B::mbNo)->Caption(), "&No");
    EXPECT_LT(yes->Left(), form->Button(B::mbNo)->Left());
    EXPECT_NEAR(yes->Left(), form->ClientWidth() - cancel->Left() - cancel->Width(), 1);
    EXPECT_GT(yes->Top(), form->MessageLabel()->Top() + form->MessageLabel()->Height());
    EXPECT_EQ(form->DefaultButton(), yes);
    EXPECT_EQ(form->CancelButton(), cancel);
    EXPECT_EQ(form->ActiveControl(), yes);
    form->Free();
  }
  Application->SetTitle("");

  // A long text wraps at half the screen's width and the form grows to hold it.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "word ";
  TMessageForm* wide = CreateMessageDialog(text, TMsgDlgType::mtInformation, {B::mbOK});
  TLabel* label = wide->MessageLabel();
  EXPECT_LE(label->Width(), Screen->Width() / 2);
  EXPECT_GT(label->Height(), 3 * 13);
  EXPECT_GE(wide->ClientWidth(), label->Left() + label->Width());
  EXPECT_EQ(wide->Left(), (Screen->Width() - wide->Width()) / 2);
  EXPECT_EQ(wide->Top(), (Screen->Height() - wide->Height()) / 2);
  wide->Free();

  // A carriage return alone breaks the line; the picture sets the least height of the text row.
  TMessageForm* two = CreateMessageDialog("Could not open\rBoom", TMsgDlgType::mtError, {B::mbOK});
  EXPECT_EQ(two->MessageLabel()->Height(), 2 * 13);
  EXPECT_GT(two->Button(B::mbOK)->Top(), two->Image()->Top() + 32);
  two->Free();
}

TEST_F(MessageDialogTest, PosPlacesTheFormAndHelpContextIsKept) {
  int seen = 0;
  Application->OnModalBegin = [&](TObject* sender) {
    auto* form = dynamic_cast<TMessageForm*>(sender);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 30);
    EXPECT_EQ(form->HelpContext(), 77);
    EXPECT_NE(form->Button(B::mbHelp), nullptr);
    ++seen;
    Desktop->KeyDown(VK_RETURN);
  };
  EXPECT_EQ(MessageDlgPos("There", TMsgDlgType::mtWarning, {B::mbOK, B::mbHelp}, 77, 40, 30), mrOk);
  EXPECT_EQ(seen, 1);
  // ShowMessage shows the text with one OK button and the application's caption.
  Application->OnModalBegin = [&](TObject* sender) {
    auto* form = dynamic_cast<TMessageForm*>(sender);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MessageLabel()->Caption(), "Saved & done");
    EXPECT_EQ(form->Button(B::mbCancel), nullptr);
    EXPECT_EQ(form->Image(), nullptr);
    ++seen;
    Desktop->KeyDown(VK_ESCAPE);
  };
  ShowMessage("Saved & done");
  EXPECT_EQ(seen, 2);
}

TEST_F(MessageDialogTest, CtrlCCopiesTheDialogAsText) {
  Clipboard()->SetAsText("before");
  const int32_t result = Run("Replace it?", TMsgDlgType::mtWarning, mbYesNoCancel, [&](TMessageForm&) {
    Desktop->KeyDown('C', backend::ModCtrl);
    Desktop->KeyDown(VK_ESCAPE);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Clipboard()->AsText(),
            "---------------------------\nWarning\n---------------------------\nReplace it?\n"
            "---------------------------\nYes   No   Cancel   \n---------------------------\n");
}

TEST_F(MessageDialogTest, EachKindShowsItsPicture) {
  // A pixel of each picture away from its sign: yellow, red, blue, blue.
  struct Case {
    TMsgDlgType Type;
    int X, Y;
    TColor Near;
  };
  const Case cases[] = {{TMsgDlgType::mtWarning, 12, 24, 0x00D0FF},
                        {TMsgDlgType::mtError, 5, 16, 0x2020E0},
                        {TMsgDlgType::mtInformation, 5, 16, 0xE07820},
                        {TMsgDlgType::mtConfirmation, 5, 16, 0xE07820}};
  for (const Case& c : cases) {
    Application->OnModalBegin = [&](TObject* sender) {
      auto* form = dynamic_cast<TMessageForm*>(sender);
      ASSERT_NE(form, nullptr);
      Application->ProcessMessages();
      vcl::test::SaveTestPicture(Snapshot(form));
      const TColor got = ColorAt(form->Image(), c.X, c.Y);
      for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR((got >> shift) & 0xFF, (c.Near >> shift) & 0xFF, 8) << MsgDlgCaption(c.Type);
      Desktop->KeyDown(VK_RETURN);
    };
    MessageDlg("The quick brown fox jumps over the lazy dog.", c.Type, mbOKCancel, 0);
  }
}

// ---------------------------------------------------------------------------------------
// File dialogs

TEST(FileFilterTest, FiltersAndMasks) {
  EXPECT_EQ(ParseFilter("Wav Files *.WAV|*.wav|All files (*.*)|*.*"),
            (std::vector<TFileFilter>{{"Wav Files *.WAV", {"*.wav"}}, {"All files (*.*)", {"*.*"}}}));
  EXPECT_EQ(ParseFilter("All (*.bmp;*.ico)| *.bmp ; *.ico |Lone"),
            (std::vector<TFileFilter>{{"All (*.bmp;*.ico)", {"*.bmp", "*.ico"}}}));
  EXPECT_EQ(ParseFilter("Any|"), (std::vector<TFileFilter>{{"Any", {}}}));
  EXPECT_TRUE(ParseFilter("").empty());

  struct Case {
    const char* Name;
    const char* Mask;
    bool Matches;
  };
  const Case cases[] = {
      {"SOUND.WAV", "*.wav", true}, {"sound.wav", "*.WAV", true},   {"sound.wave", "*.wav", false},
      {"README", "*.*", true},      {"a.tar.gz", "*.gz", true},     {"ab.c", "?.c", false},
      {"a.c", "?.c", true},         {"abcabd", "*abd", true},       {"x.bmp", "x*.b?p", true},
      {"x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " " << c.Mask;
  EXPECT_TRUE(MatchesMasks("anything", {}));
  EXPECT_TRUE(MatchesMasks("p.ico", {"*.bmp", "*.ico"}));
}

// A folder of the test's own: a.wav (3 bytes), c.WAV, b.txt, .hidden.wav, the folders sub and
// Zeta, and link.wav pointing to a.wav.
class FileDialogTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Dir = fs::temp_directory_path() / ("vog-dialogs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir / "sub");
    fs::create_directories(Dir / "Zeta");
    Write("a.wav", "abc");
    Write("c.WAV", "");
    Write("b.txt", "x");
    Write(".hidden.wav", "");
    fs::create_symlink(Dir / "a.wav", Dir / "link.wav");
  }
  void TearDown() override {
    SetFileDialogHook(nullptr);
    Application->OnModalBegin = nullptr;
    fs::remove_all(Dir);
    DesktopTest::TearDown();
  }
  void Write(const std::string& name, const std::string& bytes) { std::ofstream(Dir / name) << bytes; }
  // Answers each message dialog with the key and keeps its text.
  void AnswerMessages(uint16_t key) {
    Application->OnModalBegin = [this, key](TObject* sender) {
      if (auto* form = dynamic_cast<TMessageForm*>(sender)) {
        Messages.push_back(form->MessageLabel()->Caption());
        Captions.push_back(form->Caption());
        Desktop->KeyDown(key);
      }
    };
  }
  std::string Path(const std::string& name) const { return (Dir / name).string(); }

  fs::path Dir;
  std::vector<std::string> Messages;
  std::vector<std::string> Captions;
};

TEST_F(FileDialogTest, TheListingShowsFoldersThenMatchingFilesSorted) {
  auto listing = ListFolder(Dir.string(), {"*.wav"}, false);
  std::vector<std::string> names;
  for (const auto& e : listing) names.push_back(e.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"sub", "Zeta", "a.wav", "c.WAV", "link.wav"}));
  EXPECT_TRUE(listing[0].Folder);
  EXPECT_EQ(listing[2].Size, 3u);
  EXPECT_GT(listing[2].Modified, 1600000000);
  EXPECT_TRUE(listing[4].Link);
  EXPECT_EQ(ListFolder(Dir.string(), {}, true).size(), 7u);
  EXPECT_TRUE(ListFolder(Path("nowhere"), {}, true).empty());

  // The dialog lists its folder under the filter it shows; a typed pattern replaces it.
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Text|*.txt|Sounds|*.wav");
  dialog.SetFilterIndex(9);  // out of range: the first
  dialog.SetInitialDir(Dir.string());
  size_t listed = 0, patterned = 0;
  SetFileDialogHook([&](TOpenDialog& d) {
    if (!listed) {
      listed = d.Listing().size();
      return TFileDialogAnswer{{"*.wav"}};
    }
    patterned = d.Listing().size();
    return TFileDialogAnswer{{}, true};
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(listed, 3u);     // sub, Zeta, b.txt
  EXPECT_EQ(patterned, 5u);  // the folders and three sounds
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(FileDialogTest, AMissingFileIsRefusedWithFileMustExistAndACancelKeepsTheName) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofFileMustExist, TOpenOption::ofPathMustExist});
  dialog.SetTitle("Load");
  AnswerMessages(VK_RETURN);
  SetFileDialogHook(FileDialogAnswers({{{"missing.wav"}}, {{"nodir/x.wav"}}, {{"a.wav"}}}));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("a.wav"));
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "missing.wav\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(Messages[1], Path("nodir") + "\nPath does not exist.\nCheck the path and try again.");
  EXPECT_EQ(Captions[0], "Load");

  SetFileDialogHook(FileDialogAnswers({}));
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("a.wav"));
}

TEST_F(FileDialogTest, OverwriteIsAskedAndAnswered) {
  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofOverwritePrompt});
  dialog.SetDefaultExt("txt");
  // No (Esc) keeps the dialog open; Yes (Enter) accepts the name.
  int answered = 0;
  Application->OnModalBegin = [&](TObject* sender) {
    auto* form = dynamic_cast<TMessageForm*>(sender);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MessageLabel()->Caption(), "b.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(form->Caption(), "Save As");
    Desktop->KeyDown(answered++ ? VK_RETURN : VK_ESCAPE);
  };
  int asked = 0;
  SetFileDialogHook([&](TOpenDialog&) {
    ++asked;
    return TFileDialogAnswer{{"b"}};
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(dialog.FileName(), Path("b.txt"));
  // A new name is not asked about; an open dialog never asks.
  SetFileDialogHook(FileDialogAnswers({{{"fresh"}}}));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("fresh.txt"));
  EXPECT_EQ(answered, 2);
}

TEST_F(FileDialogTest, DefaultExtIsAddedToNamesWithoutOne) {
  struct Case {
    const char* DefaultExt;
    int FilterIndex;
    const char* Typed;
    const char* Chosen;
    bool Different;
  };
  const char* filter = "All|*.*|Bitmaps (*.bmp)|*.bmp";
  const Case cases[] = {
      {"*.wav", 1, "tune", "tune.wav", false},  // a mask-like extension is taken as the extension
      {"wav", 1, "tune.txt", "tune.txt", true},
      {"wav", 1, "tune.", "tune", true},        // a final dot asks for no extension
      {"wav", 2, "pic", "pic.bmp", true},       // the filter's extension wins
      {"", 2, "plain", "plain", false},
  };
  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetFilter(filter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    dialog.SetDefaultExt(c.DefaultExt);
    dialog.SetFilterIndex(c.FilterIndex);
    SetFileDialogHook(FileDialogAnswers({{{c.Typed}}}));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), Path(c.Chosen));
    EXPECT_EQ(dialog.Options().Contains(TOpenOption::ofExtensionDifferent), c.Different);
  }
}

TEST_F(FileDialogTest, ALinkIsFollowedUnlessNoDereferenceLinks) {
  fs::create_symlink(Dir / "gone.wav", Dir / "dangling.wav");
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofFileMustExist});
  AnswerMessages(VK_RETURN);
  SetFileDialogHook(FileDialogAnswers({{{"link.wav"}}}));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("a.wav"));
  // A dangling link is missing when followed, and there as itself when not.
  SetFileDialogHook(FileDialogAnswers({{{"dangling.wav"}}}));
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(Messages.size(), 1u);

  dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofNoDereferenceLinks});
  SetFileDialogHook(FileDialogAnswers({{{"link.wav"}}, {{"dangling.wav"}}}));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("link.wav"));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("dangling.wav"));
  EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(FileDialogTest, FoldersAreEnteredAndMultiSelectFillsFiles) {
  TOpenDialog dialog(nullptr);
  dialog.SetFileName(Path("a.wav"));  // starts in the folder of the name
  int folderChanges = 0;
  dialog.OnFolderChange = [&](TObject*) { ++folderChanges; };
  std::vector<std::string> folders;
  SetFileDialogHook([&](TOpenDialog& d) {
    folders.push_back(d.Folder());
    if (folders.size() == 1) return TFileDialogAnswer{{"sub"}};
    if (folders.size() == 2) return TFileDialogAnswer{{".."}};
    return TFileDialogAnswer{{"a.wav", "c.WAV"}};
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(folders, (std::vector<std::string>{Dir.string(), Path("sub"), Dir.string()}));
  EXPECT_EQ(folderChanges, 2);
  // Without ofAllowMultiSelect only the first name counts.
  EXPECT_EQ(dialog.Files()->Count(), 1);
  EXPECT_EQ(dialog.FileName(), Path("a.wav"));

  dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofAllowMultiSelect});
  SetFileDialogHook(FileDialogAnswers({{{"a.wav", "c.WAV"}}}));
  ASSERT_TRUE(dialog.Execute());
  ASSERT_EQ(dialog.Files()->Count(), 2);
  EXPECT_EQ(dialog.Files()->Strings(1), Path("c.WAV"));
  EXPECT_EQ(dialog.FileName(), Path("a.wav"));

  // OnCanClose can keep the dialog open.
  bool allow = false;
  dialog.OnCanClose = [&](TObject*, bool& canClose) { canClose = allow, allow = true; };
  SetFileDialogHook(FileDialogAnswers({{{"b.txt"}}, {{"b.txt"}}}));
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), Path("b.txt"));
}

TEST_F(FileDialogTest, DialogsStreamInFormFiles) {
  const std::string text =
      "object Form1: TForm\n"
      "  object OpenDialog1: TOpenDialog\n"
      "    DefaultExt = '*.wav'\n"
      "    Filter = 'Wav Files *.WAV|*.wav|All files (*.*)|*.*'\n"
      "    FilterIndex = 2\n"
      "    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofNoDereferenceLinks, ofEnableSizing]\n"
      "    Title = 'Load'\n"
      "  end\n"
      "  object SaveDialog: TSavePictureDialog\n"
      "    Options = [ofOverwritePrompt, ofEnableSizing]\n"
      "  end\n"
      "end\n";
  TComponent* form = ReadComponent(ParseFormText(text));
  auto* open = dynamic_cast<TOpenDialog*>(form->FindComponent("OpenDialog1"));
  auto* save = dynamic_cast<TSavePictureDialog*>(form->FindComponent("SaveDialog"));
  ASSERT_TRUE(open && save);
  EXPECT_EQ(open->Options().Bits() & 0x20300u, 0x20300u);
  EXPECT_EQ(open->FilterIndex(), 2);
  EXPECT_EQ(save->Filter(), GraphicFilterAll());
  const std::string written = ComponentToText(form);
  EXPECT_NE(written.find(text.substr(text.find("  object OpenDialog1"))), std::string::npos) << written;
  form->Free();
}

// The dialog's own window, driven by keys and clicks while Execute runs it.
class FileDialogFormTest : public FileDialogTest {
 protected:
  // Runs Execute with `act` done to the window once it shows; message dialogs on the way are
  // kept and answered with `messageKey`.
  bool Run(TOpenDialog& dialog, const std::function<void(TFileDialogForm&)>& act, uint16_t messageKey = VK_RETURN) {
    int shown = 0;
    Application->OnModalBegin = [&, messageKey](TObject* sender) {
      if (auto* form = dynamic_cast<TMessageForm*>(sender)) {
        Messages.push_back(form->MessageLabel()->Caption());
        Desktop->KeyDown(messageKey);
      } else if (auto* form = dynamic_cast<TFileDialogForm*>(sender)) {
        ++shown;
        act(*form);
      }
    };
    const bool result = dialog.Execute();
    EXPECT_EQ(shown, 1);
    return result;
  }
  void Key(uint16_t key, uint32_t modifiers = 0) {
    Desktop->KeyDown(key, modifiers);
    Application->ProcessMessages();
  }
  void DoubleClickItem(TCustomListBox* list, int index) {
    const TRect r = list->ItemRect(index);
    Click(list, r.Left + 5, r.Top + 3);
    Click(list, r.Left + 5, r.Top + 3);
  }
  static std::vector<std::string> Items(TCustomListBox* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Strings(i));
    return items;
  }
  using Names = std::vector<std::string>;
};

TEST_F(FileDialogFormTest, ATypedNameAndEnterAcceptEscAndCancelDoNot) {
  TOpenDialog dialog(nullptr);
  dialog.SetTitle("Pick a sound");
  dialog.SetFilter("Sounds|*.wav|Text|*.txt");
  dialog.SetInitialDir(Dir.string());
  ASSERT_TRUE(Run(dialog, [&](TFileDialogForm& form) {
    EXPECT_EQ(form.Caption(), "Pick a sound");
    EXPECT_EQ(form.FolderEdit()->Text(), Dir.string());
    EXPECT_EQ(Items(form.FileList()), (Names{"sub", "Zeta", "a.wav", "c.WAV", "link.wav"}));
    EXPECT_EQ(form.OkButton()->Caption(), "&Open");
    // A sizeable window keeps its controls in place: the list grows, the buttons follow.
    const int listWidth = form.FileList()->Width(), listHeight = form.FileList()->Height();
    const int okLeft = form.OkButton()->Left(), okTop = form.OkButton()->Top();
    form.SetBounds(form.Left(), form.Top(), form.Width() + 100, form.Height() + 50);
    EXPECT_EQ(form.FileList()->Width(), listWidth + 100);
    EXPECT_EQ(form.FileList()->Height(), listHeight + 50);
    EXPECT_EQ(form.OkButton()->Left(), okLeft + 100);
    EXPECT_EQ(form.OkButton()->Top(), okTop + 50);
    Type("c.WAV");
    Key(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), Path("c.WAV"));

  // Esc and the Cancel button both cancel and leave the name as it was.
  for (bool click : {false, true}) {
    EXPECT_FALSE(Run(dialog, [&](TFileDialogForm& form) {
      EXPECT_EQ(form.FileNameEdit()->Text(), "c.WAV");  // the window starts with the name
      if (click) Click(form.CancelButton(), 5, 5);
      else Key(VK_ESCAPE);
    }));
    EXPECT_EQ(dialog.FileName(), Path("c.WAV"));
  }
}

TEST_F(FileDialogFormTest, TypingCompletesANameOfTheList) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  ASSERT_TRUE(Run(dialog, [&](TFileDialogForm& form) {
    TEdit* name = form.FileNameEdit();
    Type("ze");
    EXPECT_EQ(name->Text(), "Zeta");  // the entry's own case
    EXPECT_EQ(name->SelStart(), 2);
    EXPECT_EQ(name->SelLength(), 2);
    Key(VK_BACK);  // takes the completion away and does not complete again
    EXPECT_EQ(name->Text(), "Ze");
    name->SetText("");
    Type("l");
    EXPECT_EQ(name->Text(), "link.wav");
    Type("ib");  // typing over the completion: no entry starts "lib"
    EXPECT_EQ(name->Text(), "lib");
    name->SetText("");
    Type("b");
    Key(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), Path("b.txt"));
}

TEST_F(FileDialogFormTest, NamesCompleteByCharactersWhateverTheirCodePointsAndCase) {
  Write("Érable.txt", "");
  Write("ÉTÉ.wav", "");
  Write("日本語.txt", "");
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  struct Case {
    std::u32string typed;
    const char* text;  // the field's text after typing
    int selStart, selLength;
  } cases[] = {
      {U"ér", "Érable.txt", 2, 8},  // é folds to É
      {U"été", "ÉTÉ.wav", 3, 4},
      {U"日", "日本語.txt", 1, 6},
      {U"日x", "日x", 2, 0},  // no entry starts so: the typed text stays
  };
  ASSERT_FALSE(Run(dialog, [&](TFileDialogForm& form) {
    TEdit* name = form.FileNameEdit();
    for (const Case& c : cases) {
      name->SetText("");
      Type(c.typed);
      EXPECT_EQ(name->Text(), c.text);
      EXPECT_EQ(name->SelStart(), c.selStart) << c.text;
      EXPECT_EQ(name->SelLength(), c.selLength) << c.text;
    }
    Key(VK_ESCAPE);
  }));
  EXPECT_TRUE(MatchesMask("日本語.txt", "???.txt"));  // ? stands for a character, not a byte
  EXPECT_TRUE(MatchesMask("été.WAV", "ÉTÉ.wav"));
}

TEST_F(FileDialogFormTest, TheHeaderSortsByTheColumnClickedAndAClickAgainTurnsTheOrderRound) {
  // Sizes a.wav 3, b.txt 1, c.WAV 0, link.wav 3 (what it points to); dates an hour apart.
  const auto now = fs::file_time_type::clock::now();
  int hour = 0;
  for (const char* name : {"b.txt", "c.WAV", "a.wav"})  // link.wav has a.wav's date
    fs::last_write_time(Path(name), now - std::chrono::hours(++hour));
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  ASSERT_FALSE(Run(dialog, [&](TFileDialogForm& form) {
    TGraphicControl* header = form.FileListHeader();
    TCustomListBox* list = form.FileList();
    EXPECT_EQ(header->Top() + header->Height(), list->Top());  // the header sits on the list
    list->SetItemIndex(3);  // b.txt
    const int sizeX = list->ClientWidth() - 160, dateX = list->ClientWidth() - 40;
    struct Case {
      int x;
      Names order;
    } cases[] = {
        {sizeX, {"sub", "Zeta", "c.WAV", "b.txt", "a.wav", "link.wav"}},
        {sizeX, {"Zeta", "sub", "link.wav", "a.wav", "b.txt", "c.WAV"}},
        {dateX, {"sub", "Zeta", "a.wav", "link.wav", "c.WAV", "b.txt"}},
        {5, {"sub", "Zeta", "a.wav", "b.txt", "c.WAV", "link.wav"}},
        {5, {"Zeta", "sub", "link.wav", "c.WAV", "b.txt", "a.wav"}},
    };
    for (const Case& c : cases) {
      Click(header, c.x, header->Height() / 2);
      EXPECT_EQ(Items(list), c.order) << c.x;
      EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "b.txt");  // the chosen entry stays chosen
    }
    // A press that leaves its section before the release sorts nothing.
    const TPoint down = header->ClientToScreen({5, 5}), up = header->ClientToScreen({sizeX, 5});
    Desktop->MouseDown({down.X, down.Y});
    Desktop->MouseUp({up.X, up.Y});
    Application->ProcessMessages();
    EXPECT_EQ(Items(list), cases[4].order);
    Key(VK_ESCAPE);
  }));
}

TEST_F(FileDialogFormTest, FoldersAreEnteredByDoubleClickEnterTheFolderFieldAndLeftByUp) {
  Write("sub/inner.wav", "12345");
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  std::vector<std::string> folders;
  dialog.OnFolderChange = [&](TObject* sender) { folders.push_back(static_cast<TOpenDialog*>(sender)->Folder()); };
  ASSERT_TRUE(Run(dialog, [&](TFileDialogForm& form) {
    TCustomListBox* list = form.FileList();
    DoubleClickItem(list, 0);  // [sub]
    EXPECT_EQ(form.FolderEdit()->Text(), Path("sub"));
    EXPECT_EQ(Items(list), (Names{"inner.wav"}));
    Click(form.UpButton(), 5, 5);
    EXPECT_EQ(form.FolderEdit()->Text(), Dir.string());
    // Enter on a folder of the list goes into it, Backspace back up.
    list->SetFocus();
    Key(VK_DOWN);
    Key(VK_DOWN);  // Zeta
    Key(VK_RETURN);
    EXPECT_EQ(form.FolderEdit()->Text(), Path("Zeta"));
    Key(VK_BACK);
    EXPECT_EQ(form.FolderEdit()->Text(), Dir.string());
    // A folder typed into the folder field is gone to by Enter; one that is not there is not.
    form.FolderEdit()->SetFocus();
    form.FolderEdit()->SetText(Path("nowhere"));
    Key(VK_RETURN);
    EXPECT_EQ(form.FolderEdit()->Text(), Dir.string());
    form.FolderEdit()->SetText(Path("sub"));
    Key(VK_RETURN);
    EXPECT_EQ(Items(list), (Names{"inner.wav"}));
    // A double-click on a file takes it.
    DoubleClickItem(list, 0);
  }));
  EXPECT_EQ(dialog.FileName(), Path("sub/inner.wav"));
  EXPECT_EQ(folders, (Names{Path("sub"), Dir.string(), Path("Zeta"), Dir.string(), Path("sub")}));
}

TEST_F(FileDialogFormTest, TheFilterComboAndATypedPatternReList) {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Sounds (*.wav)|*.wav|Text (*.txt)|*.txt");
  dialog.SetInitialDir(Dir.string());
  int typeChanges = 0;
  dialog.OnTypeChange = [&](TObject*) { ++typeChanges; };
  EXPECT_FALSE(Run(dialog, [&](TFileDialogForm& form) {
    TComboBox* combo = form.FileTypeCombo();
    EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList);
    EXPECT_EQ(combo->Items()->Count(), 2);
    EXPECT_EQ(combo->Text(), "Sounds (*.wav)");
    combo->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(Items(form.FileList()), (Names{"sub", "Zeta", "b.txt"}));
    // A pattern typed as the name filters the list until the next choice of filter.
    form.FileNameEdit()->SetFocus();
    Type("c*");
    Key(VK_RETURN);
    EXPECT_EQ(Items(form.FileList()), (Names{"sub", "Zeta", "c.WAV"}));
    combo->SetFocus();
    Key(VK_UP);
    EXPECT_EQ(Items(form.FileList()), (Names{"sub", "Zeta", "a.wav", "c.WAV", "link.wav"}));
    Key(VK_ESCAPE);
  }));
  EXPECT_EQ(typeChanges, 2);
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(FileDialogFormTest, RefusedNamesKeepTheWindowOpenWithTheCoresMessages) {
  TSaveDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetOptions({TOpenOption::ofOverwritePrompt, TOpenOption::ofEnableSizing});
  // The overwrite prompt answered No keeps the window; then a new name passes.
  ASSERT_TRUE(Run(
      dialog,
      [&](TFileDialogForm& form) {
        EXPECT_EQ(form.OkButton()->Caption(), "&Save");
        EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSizeable);
        Type("b.txt");
        Key(VK_RETURN);
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.FileNameEdit()->Text(), "b.txt");
        form.FileNameEdit()->SetText("new.txt");
        Key(VK_RETURN);
      },
      VK_ESCAPE));
  EXPECT_EQ(Messages, (Names{"b.txt already exists.\nDo you want to replace it?"}));
  EXPECT_EQ(dialog.FileName(), Path("new.txt"));

  TOpenDialog open(nullptr);
  open.SetInitialDir(Dir.string());
  open.SetOptions({TOpenOption::ofFileMustExist});
  Messages.clear();
  EXPECT_FALSE(Run(open, [&](TFileDialogForm& form) {
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsDialog);
    Type("missing.wav");
    Key(VK_RETURN);
    Key(VK_ESCAPE);
  }));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("File not found"), std::string::npos);
}

TEST_F(FileDialogFormTest, MultiSelectChoosesSeveralFilesFromTheList) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  dialog.SetFilter("Sounds|*.wav");
  dialog.SetOptions({TOpenOption::ofAllowMultiSelect});
  ASSERT_TRUE(Run(dialog, [&](TFileDialogForm& form) {
    TCustomListBox* list = form.FileList();
    EXPECT_TRUE(list->MultiSelect());
    TRect a = list->ItemRect(2), c = list->ItemRect(3);
    Click(list, a.Left + 5, a.Top + 3);
    Desktop->MouseDown(At(list, c.Left + 5, c.Top + 3), backend::MouseButton::Left, backend::ModCtrl);
    Desktop->MouseUp(At(list, c.Left + 5, c.Top + 3), backend::MouseButton::Left, backend::ModCtrl);
    Application->ProcessMessages();
    EXPECT_EQ(form.FileNameEdit()->Text(), "\"a.wav\" \"c.WAV\"");
    form.FileNameEdit()->SetFocus();
    Key(VK_RETURN);
  }));
  ASSERT_EQ(dialog.Files()->Count(), 2);
  EXPECT_EQ(dialog.Files()->Strings(1), Path("c.WAV"));
  // Without ofHideReadOnly the read-only box is shown and its state becomes ofReadOnly.
  EXPECT_FALSE(dialog.Options().Contains(TOpenOption::ofReadOnly));
  ASSERT_TRUE(Run(dialog, [&](TFileDialogForm& form) {
    ASSERT_NE(form.ReadOnlyCheck(), nullptr);
    Click(form.ReadOnlyCheck(), 5, 5);
    form.FileNameEdit()->SetFocus();
    Key(VK_RETURN);
  }));
  EXPECT_TRUE(dialog.Options().Contains(TOpenOption::ofReadOnly));
}

TEST_F(FileDialogFormTest, ThePictureDialogPreviewsTheChosenPictureAndRenders) {
  {
    TBitmap picture;
    picture.SetWidth(40);
    picture.SetHeight(30);
    picture.Canvas()->Brush()->SetColor(clRed);
    picture.Canvas()->FillRect({0, 0, 40, 30});
    picture.SaveToFile(Path("red.bmp"));
  }
  Write("broken.png", "not a picture");
  TOpenPictureDialog dialog(nullptr);
  dialog.SetInitialDir(Dir.string());
  EXPECT_FALSE(Run(dialog, [&](TFileDialogForm& form) {
    ASSERT_NE(form.Preview(), nullptr);
    TCustomListBox* list = form.FileList();
    EXPECT_EQ(Items(list), (Names{"sub", "Zeta", "broken.png", "red.bmp"}));
    list->SetFocus();
    Key(VK_END);
    EXPECT_EQ(form.Preview()->Picture()->Width(), 40);
    EXPECT_EQ(form.FileNameEdit()->Text(), "red.bmp");
    vcl::test::SaveTestPicture(Snapshot(&form));
    Key(VK_UP);  // a file that does not read shows nothing
    EXPECT_EQ(form.Preview()->Picture()->Graphic(), nullptr);
    Key(VK_ESCAPE);
  }));
}

}  // namespace
