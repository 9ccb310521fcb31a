object Broken: TForm
  OnClick = FormClick
  object Button1: TButton
    Left = 'ten'
  end
end
