object Form1: TForm
  Tag = 4294967297
  object Layer1: TvogLayeredWindow
    Opacity = 256
  end
  object Text1: TvogScrollText
    InitialPause = -1
  end
end
