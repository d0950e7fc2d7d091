#include "paths/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace paths {
namespace {
QString& overrideRoot() {
  static QString r;
  return r;
}
}  // namespace

QString root() {
  if (!overrideRoot().isEmpty()) return overrideRoot();
  const QByteArray env = qgetenv("MORVAN_ROOT");
  if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvan", "Morvan");
  const QString configured = settings.value("RootFolder").toString();
  if (!configured.isEmpty()) return QDir::cleanPath(configured);
  return QDir::homePath() + "/Morvan";
}

void setRoot(const QString& folder) { overrideRoot() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  if (folder.endsWith('/')) return folder + name;
  return folder + '/' + name;
}

QString findNoCase(const QString& folder, const QString& name) {
  const QString direct = join(folder, name);
  if (name.isEmpty() || name == "." || name == ".." || QFileInfo::exists(direct)) return direct;
  QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
  if (dir.exists()) {
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
      if (e.compare(name, Qt::CaseInsensitive) == 0) return join(folder, e);
  }
  return direct;
}

QString local(const QString& path) {
  QString p = path.trimmed();
  p.replace('\\', '/');
  QString base;
  if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
    const QChar drive = p[0].toLower();
    base = (drive == 'c') ? root() : join(root(), QString(p[0].toUpper()));
    p = p.mid(2);
  } else if (p.startsWith('/')) {
    base = "/";
  } else {
    return p;  // relative: left to the caller's current folder
  }
  // ".." never climbs above the drive's folder, as "c:\..\x" is "c:\x" on
  // Windows: a path built from outside text cannot reach the rest of the disk.
  QStringList kept;
  const QStringList parts = p.split('/', Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.isEmpty()) kept.removeLast();
      continue;
    }
    kept << part;
  }
  QString out = base;
  for (const QString& part : kept) out = findNoCase(out, part);
  return out;
}

QString tornalw() { return local("c:\\tornalw"); }

bool makeFolder(const QString& localFolder) {
  if (QFileInfo(localFolder).isDir()) return true;
  return QDir().mkdir(localFolder) || QFileInfo(localFolder).isDir();
}

}  // namespace paths
