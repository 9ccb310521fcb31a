object Components: TForm
  object vogImage1: TvogImage
  end
  object vogButton1: TvogButton
  end
  object vogButtonBox1: TvogButtonBox
    Buttons = <
      item
      end>
  end
  object vogScrollText1: TvogScrollText
  end
  object vogLayeredWindow1: TvogLayeredWindow
  end
  object vogMonitorRes1: TvogMonitorRes
  end
end
