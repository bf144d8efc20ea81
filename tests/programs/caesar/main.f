C     Caesar ciphers: every letter moves on by a fixed shift, wrapping
C     round at the end of the alphabet; case is kept and other
C     characters stay as they are.  Each text is enciphered, deciphered
C     again and checked, then the shift is recovered by counting letters.
      PROGRAM Caesar
      Integer NText
      Parameter (NText = 4)
      Character*48 Plain(NText), Coded, Back
      Integer Shifts(NText), K, Guess
      Data Plain /'Veni, vidi, vici!',
     &            'It''s a secret: meet at the old mill (at noon).',
     &            'the quick brown fox jumps over the lazy dog',
     &            'Zebras zigzag; ZZZ zzz!'/
      Data Shifts /3, 13, 25, 1/
      Do K = 1, NText
         Call Shift(Plain(K), Coded, Shifts(K))
         Call Shift(Coded, Back, 26 - Shifts(K))
         Write (*, '(A, I2, 2A)') ' shift', Shifts(K), ': ', Coded
         If (Back .Ne. Plain(K)) Write (*, '(A)') '   deciphering failed!'
         Call Crack(Coded, Guess)
         Write (*, '(A, I3)') '   most common letter says shift', Guess
      End Do
      End

C     Moves every letter of S by N places into T.
      Subroutine Shift(S, T, N)
      Character*(*) S, T
      Integer N, I, C, Base
      T = S
      Do I = 1, Len(S)
         C = IChar(S(I:I))
         Base = -1
         If (S(I:I) .Ge. 'a' .And. S(I:I) .Le. 'z') Base = IChar('a')
         If (S(I:I) .Ge. 'A' .And. S(I:I) .Le. 'Z') Base = IChar('A')
         If (Base .Ge. 0) T(I:I) = Char(Base + Mod(C - Base + N, 26))
      End Do
      End

C     Guesses the shift of an English text, taking its most common
C     letter for an 'e'; ties go to the letter earlier in the alphabet.
      Subroutine Crack(S, N)
      Character*(*) S
      Integer N, Count(26), I, L, Best
      Character*26 Lower, Upper
      Data Lower /'abcdefghijklmnopqrstuvwxyz'/
      Data Upper /'ABCDEFGHIJKLMNOPQRSTUVWXYZ'/
      Do L = 1, 26
         Count(L) = 0
      End Do
      Do I = 1, Len(S)
         L = Index(Lower, S(I:I)) + Index(Upper, S(I:I))
         If (L .Gt. 0) Count(L) = Count(L) + 1
      End Do
      Best = 1
      Do L = 2, 26
         If (Count(L) .Gt. Count(Best)) Best = L
      End Do
      N = Mod(Best - 5 + 26, 26)
      End
