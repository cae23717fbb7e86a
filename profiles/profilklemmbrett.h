#pragma once
// The clipboard bodies of a borehole profile (after the header line
// "Klemmbrett RKS V 4") and of a dynamic probing (after "Klemmbrett LRS V 2"):
// one value a line in the value forms of the clipboard buffer.
#include <QString>

class tklemmbrett;
struct rks;
struct lrs;

/// Header line of a profile block.
inline const QString kRksKlemmbrettkopf = QStringLiteral("Klemmbrett RKS V 4");
/// Header line of a probing block.
inline const QString kLrsKlemmbrettkopf = QStringLiteral("Klemmbrett LRS V 2");

/// Appends the body of profile p. The level texts are written as numbers
/// ("0.0" for a text that is none), and p's levels follow its texts.
void rksputklemmbrett(rks& p, tklemmbrett& ck);
/// Reads a profile body into p (whose tables exist): p gets no identifier
/// and is selected. False when the block ends early or a count exceeds its
/// table (p is then not to be counted).
bool rksgetklemmbrett(rks& p, tklemmbrett& ck);
/// Appends the body of probing q (its level follows its text).
void lrsputklemmbrett(lrs& q, tklemmbrett& ck);
/// Reads a probing body into q, selected; false as rksgetklemmbrett.
bool lrsgetklemmbrett(lrs& q, tklemmbrett& ck);
