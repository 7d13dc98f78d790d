// Card faces: a card's own picture from the package with its property icons
// and, for most kinds, its cost and level in small digits. Each call makes a
// new bitmap that the caller owns and deletes; a picture missing from the
// package gives a bitmap without a surface.
#pragma once

class CDibBmp;
class CRealMagic;
class CRealItem;
class CRealAst;

CDibBmp* CreateMagicCardFace(const CRealMagic* card);
CDibBmp* CreateJobCardFace(const CRealMagic* card);
CDibBmp* CreateItemCardFace(const CRealItem* card);
CDibBmp* CreateSkillCardFace(const CRealAst* card);
