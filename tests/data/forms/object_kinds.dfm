inherited Form1: TForm
  inherited Panel1: TPanel [0]
    object Button1: TButton [2]
    end
  end
  inline Frame1: TPanel
  end
end
