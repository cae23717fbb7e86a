#pragma once
// The document reader's and writer's streams as the line streams of the
// block readers and writers below the shell.
#include "app/dokumentregister.h"
#include "sep/blockzeilen.h"

/// The document reader's stream as a block reader's line source; messages
/// go to the read's message list.
class Dokumentquelle : public Zeilenquelle
{
  public:
    explicit Dokumentquelle(Lesekontext& l) : m_l(l) {}
    bool ok() const override { return m_l.datei.ok(); }
    QByteArray bytezeile() override { return m_l.datei.bytezeile(); }
    void fehlermelden(const QString& was) override { m_l.datei.fehlermelden(was); }
    void melden(const Blockmeldung& m, bool gekuerzt) override
    {
        m_l.melden(m.titel, m.text, m.knoepfe);
        m_l.gekuerzt = m_l.gekuerzt || gekuerzt;
    }

  private:
    Lesekontext& m_l;
};

/// The document writer's stream as a block writer's line target.
class Dokumentziel : public Zeilenziel
{
  public:
    explicit Dokumentziel(KzqSchreiber& s) : m_s(s) {}
    void bytezeile(const QByteArray& b) override { m_s.bytezeile(b); }

  private:
    KzqSchreiber& m_s;
};
