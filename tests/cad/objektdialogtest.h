#pragma once
// Responders for the property and coordinate dialogs of the drawing
// objects: find a control by its text, act like a person, and press a
// button; plus the values of an object in one comparable list.
#include "base/klemmbrett.h"
#include "cad/klemmform.h"
#include "cad/objekt.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/cadtest.h"
#include "tests/support/dialogantworten.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace objektdialogtest
{

using platform::TemplateDialog;

/// The text without blanks at both ends.
inline QString rein(const QString& s) { return s.trimmed(); }

using antwort::steuerung;

/// The id of the drop-down list whose first entry is `erster`.
inline int auswahl(TemplateDialog& d, const QString& erster, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList && d.itemText(id, 0) == erster && --n == 0)
            return id;
    ADD_FAILURE() << "no list starting with \"" << erster.toStdString() << "\"";
    return 0;
}

/// Types into the edit that follows the label.
inline void eingeben(TemplateDialog& d, const QString& label, const QString& wert, int n = 1)
{
    EXPECT_TRUE(d.typeText(steuerung(d, label, n) + 1, wert)) << label.toStdString();
}

/// The text of the edit that follows the label.
inline QString feld(TemplateDialog& d, const QString& label, int n = 1)
{
    return rein(d.text(steuerung(d, label, n) + 1));
}

/// Queues a responder for the next builder dialog: checks that its title
/// starts with `titel`, lets `handeln` act, then clicks `knopf` (when not
/// empty; `handeln` must then end the dialog itself).
inline void imdialog(const QString& titel, std::function<void(TemplateDialog&)> handeln, const QString& knopf)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_TRUE(d.title().startsWith(titel)) << d.title().toStdString() << " is not " << titel.toStdString();
        if (handeln)
            handeln(d);
        if (!knopf.isEmpty()) {
            EXPECT_TRUE(d.click(steuerung(d, knopf))) << knopf.toStdString();
        }
        return 0;
    });
}

/// Queues the colour dialog's answer: the colour 0xRRGGBB, checking the caption.
inline void farbewaehlen(const QString& titel, quint32 rgb)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.caption, titel);
        q.rgb = rgb;
        return 1;
    });
}

/// Queues an answer to one message box, recording its text.
inline void meldung(QString* text)
{
    platform::queueResponder([text](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        if (text)
            *text = r.text;
        return 1;
    });
}

/// Every value of the object, one a line (its clipboard form).
inline QStringList werte(const tobjekt_mincad& o)
{
    tklemmbrett ck;
    mywriteklemm(o, ck);
    return ck.zeichenketten;
}

/// The outputs of `edit`.
struct Ausgaben {
    bool loeschen = true, alsstandard = true, getstandard = true, inpolywand = true;
    qint32 hinvor = -1;
};

/// Makes slot n look loaded with the named file and font record (the slot
/// and record are given back by the destructor).
struct Schriftslot {
    Schriftslot(qint32 n, const QString& datei, std::optional<platform::LogFont> art) : nr(n)
    {
        alt = *zeichensatz(n);
        altart = schriftarten[size_t(n)];
        zeichensatz(n)->charsetgeladen = true;
        zeichensatz(n)->charname = datei;
        schriftarten[size_t(n)] = art;
    }
    ~Schriftslot()
    {
        *zeichensatz(nr) = alt;
        schriftarten[size_t(nr)] = altart;
    }
    qint32 nr;
    t_char_vec alt;
    std::optional<platform::LogFont> altart;
};

/// The kernel of the drawing tests, layer version 3, and no responder left
/// over at the end.
class DialogTest : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        platform::clearResponders();
        mincadversion = 3;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        mincadversion = 3;
        CadTest::TearDown();
    }
};

} // namespace objektdialogtest
