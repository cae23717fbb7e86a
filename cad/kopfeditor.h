#pragma once
// The title-block editor: a drawing in sheet millimetres that stays attached
// to the sheet's right edge. It remembers the sheet width its objects are
// placed for and moves them sideways when the width changes. Stored in the
// document and in title-block files (".KPF").
#include "cad/editor.h"

/// The title-block editor.
class tkopcad : public tmincad
{
  public:
    explicit tkopcad(const QString& pname, int nspalten);

    double kopfbreiteinmm = 0; ///< the sheet width (mm) the objects are placed for

    QString fenstertitel() const override { return QStringLiteral("Kopf"); }
    QString getstd_extension() const override { return QStringLiteral("vrd_kpf_std"); }
    QString geteinst_extension() const override { return QStringLiteral("vrd_kpf_ini"); }
    bool ladendialognachnummern() const override { return true; }

    void paint(int mode) override;
    void paintzuerstzuletzt(bool flag) override;
    void save(TextFileWriter& f, bool nurzeichenebene) override;
    bool load(TextFileReader& f, bool hinzu, bool mitbild, bool aufzeichenebene, bool ersetzeebene,
              bool ebenennamenladen, bool ebenennamenbeihinzu) override;

  private:
    /// Moves every object by the change of the sheet width and records the
    /// width, before anything is drawn: an interrupted paint cannot leave
    /// some objects moved for a width that is not recorded.
    void breitenachziehen();
    /// No title block on the capture in world coordinates.
    bool nichtzeichnen() const;
    /// Versions 1 to 3 (and the versions a count suffix declares).
    bool altesladen13(TextFileReader& f, int version, bool mitbild);
    /// Version 0 ("KOPFDATEN").
    bool altesladen0(TextFileReader& f);
};
