#pragma once

class DrawSurface;
class SornArticle;

// The drawing side of the older model's articles.
namespace ArticleDrawing {

// Gives the article a new drawing object for its TypeID, with size 0 × 0 and no `Extra`; a type
// without a drawing ("Stopper", unknown types) leaves `Model` as it is.
void AutoModel(SornArticle &article);

// Draws the article through its model at its position: selected (and the selection not hidden)
// in Style 1, else in Style 0. Without a model nothing is drawn.
void Draw(const SornArticle &article, DrawSurface &pic, bool hideSelection);

} // namespace ArticleDrawing
