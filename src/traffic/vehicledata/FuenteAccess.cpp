// The Access file through libmdb: the catalog of tables, each table's
// columns, and its rows bound as text and turned into values by the column's
// type; a Null stays Null, texts included.
#include "traffic/vehicledata/FuenteCatalogo.h"

#include "files/Presupuesto.h"
#include "process/Aislado.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <mdbtools.h>
#include <stdexcept>

namespace {

class Access : public FuenteCatalogo {
 public:
  ~Access() override {
    if (mdb_) mdb_close(mdb_);
  }
  bool Abre(const QString& ruta) override {
    if (mdb_) mdb_close(mdb_);
    mdb_ = mdb_open(QFile::encodeName(ruta).constData(), MDB_NOFLAGS);
    if (!mdb_) return false;
    mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
      mdb_close(mdb_);
      mdb_ = nullptr;
      return false;
    }
    return true;
  }

  std::optional<QStringList> Columnas(const QString& tabla) override {
    MdbTableDef* t = abreTabla(tabla);
    if (!t) return std::nullopt;
    QStringList c;
    for (unsigned i = 0; i < t->num_cols; ++i)
      c << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
    mdb_free_tabledef(t);
    return c;
  }

  std::optional<Tabla> Lee(const QString& tabla) override {
    Tabla r;
    const bool hay = recorre(tabla, 0, [&](const QStringList& columnas, std::vector<std::vector<QVariant>>& filas) {
      r.columnas = columnas;
      for (auto& f : filas) r.filas.push_back(std::move(f));
    });
    if (!hay) return std::nullopt;
    // in the order of the first column, as the import reads them
    std::stable_sort(r.filas.begin(), r.filas.end(), [](const auto& a, const auto& b) {
      if (a.empty() || b.empty()) return false;
      bool na = false, nb = false;
      const double da = a[0].toDouble(&na), db = b[0].toDouble(&nb);
      if (na && nb) return da < db;
      return a[0].toString() < b[0].toString();
    });
    return r;
  }

  bool LeeLotes(const QString& tabla, std::size_t lote, const Lote& cada) override {
    return recorre(tabla, std::max<std::size_t>(lote, 1), cada);
  }

  // Only the columns `toma` reads are made into values before it is asked,
  // the rest only of a row it keeps.
  bool LeeLotesFiltrados(const QString& tabla, std::size_t lote, const Filtro& toma, const Lote& cada,
                         const QStringList& lee = {}) override {
    return recorre(tabla, std::max<std::size_t>(lote, 1), cada, &toma, lee);
  }

 private:
  // The rows of a table in the file's order, handed on in batches of `lote`
  // (0: all at once at the end); false when there is no such table. With
  // `toma`, only the rows it keeps.
  bool recorre(const QString& tabla, std::size_t lote, const Lote& cada, const Filtro* toma = nullptr,
               const QStringList& lee = {}) {
    MdbTableDef* t = abreTabla(tabla);
    if (!t) return false;
    QStringList columnas;
    const unsigned n = t->num_cols;
    // A table with memos binds every column at the memo size (the reader
    // fills each bound buffer to that size), so memos come whole; one that
    // does not fit refuses the table rather than come cut.
    bool memos = false;
    for (unsigned i = 0; i < n; ++i)
      memos = memos || static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->col_type == MDB_MEMO;
    const std::size_t tam = memos ? kMemo : MDB_BIND_SIZE;
    mdb_set_bind_size(mdb_, tam);
    std::vector<std::vector<char>> buffers(n, std::vector<char>(tam));
    std::vector<int> largos(n, 0), tipos(n, 0);
    for (unsigned i = 0; i < n; ++i) {
      auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
      columnas << QString::fromUtf8(col->name);
      tipos[i] = col->col_type;
    }
    // The columns read before the filter is asked: those it names, every
    // one when it names none or one the table lacks.
    std::vector<char> primero(n, 1);
    bool parcial = false;
    if (toma && !lee.isEmpty()) {
      std::vector<char> p(n, 0);
      bool todas = false;
      for (const QString& c : lee) {
        const auto i = std::find_if(columnas.cbegin(), columnas.cend(),
                                    [&](const QString& x) { return x.compare(c, Qt::CaseInsensitive) == 0; });
        if (i == columnas.cend()) todas = true;
        else p[std::size_t(i - columnas.cbegin())] = 1;
      }
      if (!todas && std::count(p.begin(), p.end(), 1) < std::ptrdiff_t(n)) {
        primero = std::move(p);
        parcial = true;
      }
    }
    // A filtered read binds only the columns its filter reads: the reader
    // then writes no text of the others, which it writes again only for a
    // row the filter keeps (the row read once more from the page it is on).
    const auto ata = [&](char cuales) {
      for (unsigned i = 0; i < n; ++i)
        if (primero[i] == cuales) mdb_bind_column(t, int(i) + 1, buffers[i].data(), &largos[i]);
    };
    const auto desata = [&] {
      for (unsigned i = 0; i < n; ++i)
        if (!primero[i]) {
          auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
          col->bind_ptr = nullptr;
          col->len_ptr = nullptr;
        }
    };
    ata(1);
    mdb_rewind_table(t);
    std::vector<char> nulos(n, 0);
    // Whether the row's column is Null: a Null is bound as an empty text, so
    // only an empty text (or memo) asks the row's null mask, cracked once a row.
    bool nulosLeidos = false;
    const auto nulo = [&](unsigned i) {
      if (largos[i] > 0 || (tipos[i] != MDB_TEXT && tipos[i] != MDB_MEMO)) return false;
      if (!nulosLeidos) {
        nulosDeLaFila(t, nulos);
        nulosLeidos = true;
      }
      return nulos[i] != 0;
    };
    std::vector<std::vector<QVariant>> filas;
    // The reader ends a table alike at its last row and at a data page it
    // cannot read (a file cut short), and passes over a row it cannot crack:
    // the rows read are held against the count the table definition keeps.
    const unsigned long esperadas = t->num_rows;
    unsigned long leidas = 0;
    bool entregado = false;
    // Bytes held: the whole table for Lee, the batch for LeeLotes.
    qint64 bytes = 0;
    const qint64 porLote = std::max<qint64>(presupuesto_ / 16, 1);
    try {
      const auto valores = [&](std::vector<QVariant>& fila, char resto) {
        for (unsigned i = 0; i < n; ++i) {
          if (primero[i] == resto) continue;
          std::optional<QVariant> v =
              nulo(i) ? std::optional<QVariant>(QVariant()) : valor(tipos[i], buffers[i].data(), largos[i]);
          if (tipos[i] == MDB_MEMO && std::size_t(largos[i]) + 1 >= tam) v.reset();
          if (!v)
            throw std::runtime_error(("Valor no válido en la columna " + columnas[int(i)] + " de la tabla " + tabla +
                                      ", fila " + QString::number(leidas))
                                         .toStdString());
          fila[i] = std::move(*v);
        }
      };
      while (mdb_fetch_row(t)) {
        ++leidas;
        nulosLeidos = false;
        std::vector<QVariant> fila(n);
        valores(fila, 0);
        if (toma && !(*toma)(columnas, fila)) continue;
        if (parcial) {
          ata(0);
          const bool releida = t->cur_row > 0 && mdb_read_row(t, t->cur_row - 1);
          desata();
          if (!releida)
            throw std::runtime_error(("La tabla " + tabla + " está dañada: no se puede leer de nuevo la fila " +
                                      QString::number(leidas))
                                         .toStdString());
          valores(fila, 1);
        }
        bytes += Coste(fila);
        filas.push_back(std::move(fila));
        if (!lote && bytes > presupuesto_)
          throw std::runtime_error(("La tabla " + tabla + " es demasiado grande para leerla entera (" +
                                    QString::number(presupuesto_ / (1024 * 1024)) + " MB)")
                                       .toStdString());
        if (lote && (filas.size() >= lote || bytes >= porLote)) {
          cada(columnas, filas);
          filas.clear();
          bytes = 0;
          entregado = true;
        }
      }
    } catch (...) {
      mdb_free_tabledef(t);
      throw;
    }
    mdb_free_tabledef(t);
    if (leidas != esperadas)
      throw std::runtime_error(("La tabla " + tabla + " está dañada: se han leído " + QString::number(leidas) +
                                " filas de las " + QString::number(esperadas) + " que tiene")
                                   .toStdString());
    if (!filas.empty() || !entregado) cada(columnas, filas);
    return true;
  }

  // Which columns of the row just fetched are Null. The bound buffers hold
  // an empty text both for a Null and for a text of no characters; the row's
  // null mask tells them apart. The row is cracked again from the data page
  // the fetch left loaded, the way the fetch itself reads it.
  void nulosDeLaFila(MdbTableDef* t, std::vector<char>& nulos) {
    std::fill(nulos.begin(), nulos.end(), 0);
    if (t->cur_row == 0) return;
    int inicio = 0;
    size_t largo = 0;
    if (mdb_find_row(mdb_, int(t->cur_row) - 1, &inicio, &largo) != 0) return;
    constexpr int kMascaraPosicion = 0x1fff;  // the row's flags live above its offset
    const int comienzo = inicio & kMascaraPosicion;
    if (largo == 0 || std::size_t(comienzo) + largo > std::size_t(mdb_->fmt->pg_size)) return;
    // The reader writes one field for each column the table declares: the
    // buffer is as long as that (the declaration was bounded on opening).
    campos_.resize(std::max<std::size_t>(t->num_cols, 1));
    const int leidos = mdb_crack_row(t, comienzo, largo, campos_.data());
    for (int k = 0; k < leidos && std::size_t(k) < campos_.size(); ++k)
      if (campos_[k].is_null && campos_[k].colnum >= 0 && unsigned(campos_[k].colnum) < nulos.size())
        nulos[campos_[k].colnum] = 1;
  }

  MdbTableDef* abreTabla(const QString& nombre) {
    if (!mdb_) return nullptr;
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
      auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
      if (e->object_type != MDB_TABLE || QString::fromUtf8(e->object_name).compare(nombre, Qt::CaseInsensitive) != 0)
        continue;
      MdbTableDef* t = mdb_read_table(e);
      if (!t) return nullptr;
      // A table holds at most 255 columns; a definition declaring more is a
      // damaged one, refused before its columns are read or a row cracked.
      if (t->num_cols > kColumnasMaximas || t->num_cols == 0) {
        const unsigned n = t->num_cols;
        mdb_free_tabledef(t);
        throw std::runtime_error(("La tabla " + nombre + " está dañada: declara " + QString::number(n) +
                                  " columnas y el formato admite de 1 a " + QString::number(kColumnasMaximas))
                                     .toStdString());
      }
      if (!mdb_read_columns(t)) {
        mdb_free_tabledef(t);
        return nullptr;
      }
      return t;
    }
    return nullptr;
  }

  // The value of a column by its type (null for none); nothing for a number
  // or date that its text does not make, or a number that is not finite (the
// reader refuses the table then).
  static std::optional<QVariant> valor(int tipo, const char* texto, int largo) {
    if (largo <= 0 && tipo != MDB_TEXT && tipo != MDB_MEMO) return QVariant();
    switch (tipo) {
      case MDB_BOOL: {
        const QByteArrayView s = QByteArrayView(texto, largo).trimmed();
        return QVariant(!s.isEmpty() && s != "0");
      }
      case MDB_BYTE:
      case MDB_INT:
      case MDB_LONGINT: {
        // numbers and dates read from the bound bytes, with no text built
        bool ok = false;
        const qlonglong v = QByteArrayView(texto, largo).trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
      }
      case MDB_MONEY:
      case MDB_FLOAT:
      case MDB_DOUBLE:
      case MDB_NUMERIC: {
        // not-a-number and the infinities are no amount of any column
        bool ok = false;
        const QByteArrayView s = QByteArrayView(texto, largo).trimmed();
        const double v = s.contains(',') ? s.toByteArray().replace(',', '.').toDouble(&ok) : s.toDouble(&ok);
        return ok && std::isfinite(v) ? std::optional<QVariant>(v) : std::nullopt;
      }
      case MDB_DATETIME: {
        const QDateTime d = fecha(QByteArrayView(texto, largo).trimmed());
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
      }
      default:
        return QVariant(QString::fromUtf8(texto, largo));
    }
  }

  // A date as the reader writes it ("yyyy-MM-dd HH:mm:ss", the format set
  // on opening), read digit by digit; anything else is no date.
  static QDateTime fecha(QByteArrayView s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return {};
    int campos[6];
    const int inicios[6] = {0, 5, 8, 11, 14, 17}, largos[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k) {
      int v = 0;
      for (int i = inicios[k]; i < inicios[k] + largos[k]; ++i) {
        if (s[i] < '0' || s[i] > '9') return {};
        v = v * 10 + (s[i] - '0');
      }
      campos[k] = v;
    }
    const QDate d(campos[0], campos[1], campos[2]);
    const QTime t(campos[3], campos[4], campos[5]);
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t);
  }

  static constexpr std::size_t kMemo = 256 * 1024;
  static constexpr unsigned kColumnasMaximas = 255;

  MdbHandle* mdb_ = nullptr;
  std::vector<MdbField> campos_;  // a row cracked again, kept from row to row
};

// The reader above run in a child process (aislado::Lee): each call opens
// the file there again and hands the result back in frames, so a damaged
// file that makes libmdb crash, loop or allocate without end refuses the
// file with a message instead of ending the program.
class AccessAislado : public FuenteCatalogo {
 public:
  bool Abre(const QString& ruta) override {
    ruta_ = ruta;
    abierto_ = false;
    bool ok = false;
    aislado::Lee(
        ruta_, presupuesto_, [&](aislado::Canal& c) { c.Envia(QByteArray(1, enHijo()->Abre(ruta_) ? '1' : '0')); },
        [&](const QByteArray& b) { ok = b == "1"; });
    abierto_ = ok;
    return ok;
  }

  std::optional<QStringList> Columnas(const QString& tabla) override {
    if (!abierto_) return std::nullopt;
    std::optional<QStringList> r;
    aislado::Lee(
        ruta_, presupuesto_,
        [&](aislado::Canal& c) {
          const auto a = abreEnHijo();
          const std::optional<QStringList> cs = a->Columnas(tabla);
          QByteArray b;
          QDataStream s(&b, QIODevice::WriteOnly);
          s << bool(cs) << cs.value_or(QStringList());
          c.Envia(b);
        },
        [&](const QByteArray& b) {
          QDataStream s(b);
          bool hay = false;
          QStringList cs;
          s >> hay >> cs;
          if (hay) r = cs;
        });
    return r;
  }

  std::optional<Tabla> Lee(const QString& tabla) override {
    if (!abierto_) return std::nullopt;
    std::optional<Tabla> r;
    // the child sorts as the reader does and hands the table on in pieces
    recibe(tabla, 0, [&](const QStringList& columnas, std::vector<std::vector<QVariant>>& filas) {
      if (!r) r = Tabla{columnas, {}};
      for (auto& f : filas) r->filas.push_back(std::move(f));
    });
    return r;
  }

  bool LeeLotes(const QString& tabla, std::size_t lote, const Lote& cada) override {
    if (!abierto_) return false;
    return recibe(tabla, std::max<std::size_t>(lote, 1), cada);
  }

  // The rows left out in the child: only those kept cross the pipe.
  bool LeeLotesFiltrados(const QString& tabla, std::size_t lote, const Filtro& toma, const Lote& cada,
                         const QStringList& lee = {}) override {
    if (!abierto_) return false;
    return recibe(tabla, std::max<std::size_t>(lote, 1), cada, &toma, lee);
  }

 private:
  std::unique_ptr<Access> enHijo() {
    auto a = std::make_unique<Access>();
    a->FijaPresupuesto(presupuesto_);
    return a;
  }
  std::unique_ptr<Access> abreEnHijo() {
    auto a = enHijo();
    if (!a->Abre(ruta_)) throw std::runtime_error(aislado::Danado(ruta_).toStdString());
    return a;
  }

  // A frame: whether the table exists, its columns and a batch of rows.
  static QByteArray trama(bool hay, const QStringList& columnas, const std::vector<std::vector<QVariant>>& filas) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s << hay << columnas << quint64(filas.size());
    for (const auto& f : filas) {
      s << quint32(f.size());
      for (const QVariant& v : f) s << v;
    }
    return b;
  }

  // lote 0: the whole table read (and sorted) by Lee in the child, handed on
  // in pieces of a sixteenth of the budget; otherwise the child's batches.
  bool recibe(const QString& tabla, std::size_t lote, const Lote& cada, const Filtro* toma = nullptr,
              const QStringList& lee = {}) {
    bool hay = false;
    aislado::Lee(
        ruta_, presupuesto_,
        [&](aislado::Canal& c) {
          const auto a = abreEnHijo();
          if (lote == 0) {
            std::optional<Tabla> t = a->Lee(tabla);
            if (!t) return c.Envia(trama(false, {}, {}));
            const qint64 porTrama = std::max<qint64>(presupuesto_ / 16, 1);
            std::vector<std::vector<QVariant>> parte;
            qint64 bytes = 0;
            bool enviado = false;
            for (auto& f : t->filas) {
              bytes += Coste(f);
              parte.push_back(std::move(f));
              if (bytes >= porTrama) {
                c.Envia(trama(true, t->columnas, parte));
                parte.clear();
                bytes = 0;
                enviado = true;
              }
            }
            if (!parte.empty() || !enviado) c.Envia(trama(true, t->columnas, parte));
            return;
          }
          bool enviado = false;
          QStringList todas;
          const auto envia = [&](const QStringList& columnas, std::vector<std::vector<QVariant>>& filas) {
            todas = columnas;
            if (filas.empty() && enviado) return;
            c.Envia(trama(true, columnas, filas));
            enviado = true;
          };
          const bool existe =
              toma ? a->LeeLotesFiltrados(tabla, lote, *toma, envia, lee) : a->LeeLotes(tabla, lote, envia);
          if (!existe) c.Envia(trama(false, {}, {}));
          else if (!enviado) c.Envia(trama(true, todas, {}));
        },
        [&](const QByteArray& b) {
          QDataStream s(b);
          QStringList columnas;
          quint64 n = 0;
          s >> hay >> columnas >> n;
          if (!hay) return;
          std::vector<std::vector<QVariant>> filas;
          filas.reserve(std::size_t(std::min<quint64>(n, quint64(b.size()))));
          for (quint64 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
            quint32 m = 0;
            s >> m;
            // (room for one value more: the callers that number the rows
            // they read add it to the row, which then grows in place)
            std::vector<QVariant> f;
            f.reserve(std::size_t(std::min<quint32>(m, quint32(columnas.size()))) + 1);
            f.resize(std::min<quint32>(m, quint32(columnas.size())));
            for (QVariant& v : f) s >> v;
            filas.push_back(std::move(f));
          }
          cada(columnas, filas);
        });
    return hay;
  }

  QString ruta_;
  bool abierto_ = false;
};

}  // namespace

std::unique_ptr<FuenteCatalogo> FuenteAccess() { return std::make_unique<AccessAislado>(); }

