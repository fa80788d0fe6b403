/*
 * Keeps a resource number as a macro, which resource scripts can read too.
 */
#pragma once

#define IDI_VIEWER 1
