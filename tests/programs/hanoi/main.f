C     Towers of Hanoi without recursion: an explicit stack of frames
C     stands for the calls.  A frame holds the number of discs, the pegs
C     and how far the frame has got (0: not started, 1: first half
C     moved, so the largest disc goes next); a call for N discs needs
C     N+1 frames, the last for no disc at all.
      Program Hanoi
      Integer MaxD
      Parameter (MaxD = 10)
      Integer SN(MaxD+1), SFrom(MaxD+1), STo(MaxD+1), SStage(MaxD+1)
      Integer Top, N, Nd, IFrom, ITo, IVia, Moves
      Character*1 Peg(3)
      Data Peg /'A', 'B', 'C'/
      Do Nd = 1, MaxD
         Moves = 0
         Top = 1
         SN(1) = Nd
         SFrom(1) = 1
         STo(1) = 3
         SStage(1) = 0
         Do While (Top .Gt. 0)
            N = SN(Top)
            IFrom = SFrom(Top)
            ITo = STo(Top)
            IVia = 6 - IFrom - ITo
            If (N .Eq. 0) Then
C              nothing to move: return to the caller
               Top = Top - 1
            Else If (SStage(Top) .Eq. 0) Then
C              first move N-1 discs out of the way, onto the third peg
               SStage(Top) = 1
               Top = Top + 1
               SN(Top) = N - 1
               SFrom(Top) = IFrom
               STo(Top) = IVia
               SStage(Top) = 0
            Else
C              the largest disc, then the N-1 discs on top of it; the
C              frame is reused for the second call, as a tail call
               Moves = Moves + 1
               If (Nd .Le. 3) Write (*, '(A, I2, 4A)') ' move disc', N,
     &               ' from ', Peg(IFrom), ' to ', Peg(ITo)
               SN(Top) = N - 1
               SFrom(Top) = IVia
               SStage(Top) = 0
            End If
         eNd dO
         Write (*, '(I4, A, I6, A)') Nd, ' discs:', Moves, ' moves'
      End Do
      End
