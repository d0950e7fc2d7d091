#pragma once
// The code field as the pickers see it: any control with a text (its default
// property) and a Tag (the description that goes with the code). The entry
// boxes of TnControl have both as properties; for another control the Tag is
// kept as a dynamic property of the same name.

#include <QObject>
#include <QString>
#include <QVariant>

namespace ui::campo {

inline QString Texto(const QObject* c) {
  if (!c) return {};
  const QVariant v = c->property("Text");
  return v.isValid() ? v.toString() : c->property("text").toString();
}

inline void setTexto(QObject* c, const QString& t) {
  if (!c) return;
  if (c->property("Text").isValid()) c->setProperty("Text", t);
  else c->setProperty("text", t);
}

inline QString Tag(const QObject* c) { return c ? c->property("Tag").toString() : QString(); }
inline void setTag(QObject* c, const QString& t) {
  if (c) c->setProperty("Tag", t);
}

}  // namespace ui::campo
