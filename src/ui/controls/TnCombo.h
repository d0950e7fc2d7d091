#pragma once
// Flat combo box: a one-pixel frame in a colour of the window's choosing and a
// flat drop-down button; it lights up (highlight frame, tinted button,
// light-blue field) while the mouse is over it, while it has the focus and
// while its list is open. The list members are those of the usual combo box.

#include <QComboBox>

class TnCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
  Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
  Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
  Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
  Q_PROPERTY(QString Text READ Text WRITE setText)

 public:
  explicit TnCombo(QWidget* parent = nullptr);

  void AddItem(const QString& item, int index = -1);
  void Clear();
  int ListCount() const { return count(); }
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int i) { setCurrentIndex(i); }
  QString List(int i) const { return itemText(i); }
  void setList(int i, const QString& t) { setItemText(i, t); }
  qint32 ItemData(int i) const { return itemData(i).toInt(); }
  void setItemData(int i, qint32 v) { QComboBox::setItemData(i, v); }
  // Index of the item added last; -1 before any.
  int NewIndex() const { return nuevo_; }
  bool DroppedDown() const { return abierta_; }
  QString Text() const { return currentText(); }
  void setText(const QString& t);

  quint32 BorderColor() const { return borde_; }
  void setBorderColor(quint32 c);
  QString DataField() const { return dataField_; }
  void setDataField(const QString& d) { dataField_ = d; }
  bool Locked() const { return locked_; }
  void setLocked(bool b);
  // Colours 0x00BBGGRR (or system colours); the back colour set here is the
  // one the field goes back to after the lit state.
  quint32 BackColor() const { return back_; }
  void setBackColor(quint32 c);
  quint32 ForeColor() const { return fore_; }
  void setForeColor(quint32 c);
  QString FontName() const { return font().family(); }
  void setFontName(const QString& n);

  // Lit: the mouse over it, the focus in it or the list open.
  bool Iluminado() const;
  void showPopup() override;
  void hidePopup() override;

  // Mix of two colours: (255 - weight) x second / 255 + weight x first / 255,
  // each component rounded half to even.
  static QColor MezclarColores(const QColor& primero, const QColor& segundo, int peso);

 Q_SIGNALS:
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void estado();
  quint32 borde_ = 0;
  quint32 back_ = 0x00FFFFFF;
  quint32 fore_ = 0x80000008;
  QString dataField_;
  bool locked_ = false;
  bool abierta_ = false;
  int nuevo_ = -1;
};
