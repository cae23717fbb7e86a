#pragma once
// The document reader's and writer's streams as the line source and target
// of the block readers and writers below the shell.
#include "app/dokumentregister.h"
#include "base/dateien.h"
#include "legends/legendenhilfen.h"
#include "sep/blockzeilen.h"

#include <utility>

/// The document reader's stream as a block reader's line source.
class Dokumentquelle : public Zeilenquelle
{
  public:
    /// `gekuerzt`, when given, is also set when a reader drops data.
    explicit Dokumentquelle(Lesekontext& l, bool* gekuerzt = nullptr) : m_l(l), m_gekuerzt(gekuerzt) {}
    bool ok() const override { return m_l.datei.ok(); }
    QByteArray bytezeile() override { return m_l.datei.bytezeile(); }
    QByteArrayView bytesicht() override { return m_l.datei.bytesicht(); }
    void fehlermelden(const QString& was) override { m_l.datei.fehlermelden(was); }
    void melden(const Blockmeldung& m, bool gekuerzt) override
    {
        m_l.melden(m.titel, m.text, m.knoepfe);
        m_l.gekuerzt = m_l.gekuerzt || gekuerzt;
        if (m_gekuerzt)
            *m_gekuerzt = *m_gekuerzt || gekuerzt;
    }
    QString behalten(QString text) override { return m_l.texte.teilen(std::move(text)); }

  private:
    Lesekontext& m_l; ///< the document read
    bool* m_gekuerzt; ///< a caller's own "data dropped" flag, or null
};

/// The document writer's stream as a block writer's line target.
class Dokumentziel : public Zeilenziel
{
  public:
    explicit Dokumentziel(KzqSchreiber& s) : m_s(s) {}
    void bytezeile(const QByteArray& b) override { m_s.bytezeile(b); }
    void zeile(const QString& text) override { m_s.zeile(text); }
    void oemzeile(const QString& text) override { m_s.oemzeile(text); }
    void ganzzahl(int wert) override { m_s.ganzzahl(wert); }
    void real(double wert) override { m_s.real(wert); }
    void asciizeile(const char* text, qsizetype laenge) override { m_s.asciizeile(text, laenge); }

  private:
    KzqSchreiber& m_s; ///< the document written
};

/// The reader of a document block as a line reader of the legends.
inline Zeilenleser dokumentleser(Lesekontext& l)
{
    return [&l](QString& s) {
        s = l.datei.zeile();
        return l.datei.ok();
    };
}

/// The settings file's reader as a line reader of the legends.
inline Zeilenleser einstellungsleser(TextFileReader& r)
{
    return [&r](QString& s) { return r.readLine(s); };
}
